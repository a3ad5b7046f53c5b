// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ListContents.h"
#include "TempDir.h"

#include "toolkit/base/Exceptions.h"
#include "toolkit/base/StringList.h"
#include "toolkit/base/System.h"

#include <windows.h>

namespace {

// A handle of another program's, held open for the length of a test.
class Held {
public:
    Held(const std::string& Path, DWORD Access, DWORD Share)
        : m_handle(CreateFileA(Path.c_str(), Access, Share, nullptr, OPEN_EXISTING, 0, nullptr))
    {
    }
    ~Held()
    {
        if (Opened()) {
            CloseHandle(m_handle);
        }
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    bool Opened() const { return m_handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_handle;
};

// Each of these must fail to open at once and leave what the list held before untouched.
class OpenFailure : public testing::TestWithParam<const char*> {
protected:
    std::string Make(const std::string& kind)
    {
        if (kind == "device") {
            return "NUL";
        }
        const std::string path = (m_dir.Path() / kind).string();
        if (kind == "directory") {
            CreateDirectoryA(path.c_str(), nullptr);
        } else if (kind == "beingwritten") {
            m_dir.Write(kind, "words");
            m_writer = std::make_unique<Held>(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
        }
        return path;
    }

    TempDir m_dir;
    std::unique_ptr<Held> m_writer;
};

TEST_P(OpenFailure, RaisesCannotOpenAndKeepsTheList)
{
    TStringList list;
    list.LoadFromFile(m_dir.Write("old.lst", "kept\nwords"));
    ExpectCannotOpen(list, Make(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Kinds, OpenFailure, testing::Values("missing", "directory", "device", "beingwritten"),
                         [](const auto& row) { return std::string(row.param); });

// Nobody may write to the list while it is read, and everybody may once it is loaded.
TEST(StringList, RefusesWritersWhileOpenAndClosesBeforeLoadReturns)
{
    TempDir dir;
    const std::string path = dir.Write("words.lst", "cat\ndog\n");
    {
        const System::TFile file(path);
        const Held writer(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
        EXPECT_FALSE(writer.Opened());
        const Held reader(path, GENERIC_READ, FILE_SHARE_READ);
        EXPECT_TRUE(reader.Opened()) << "other readers are welcome";
    }
    TStringList list;
    list.LoadFromFile(path);
    const Held alone(path, GENERIC_READ | GENERIC_WRITE, 0);
    EXPECT_TRUE(alone.Opened()) << "the list keeps no handle";
    EXPECT_EQ(Contents(list), (Lines{"cat", "dog"}));
}

// From the start, a DLL loaded by its bare name comes from System32 alone, never from the
// program's folder, where anybody who can write there may have left one: one of the test's own,
// beside it, is not found by name, though it loads by its full path.
TEST(System, LoadsDllsByNameFromSystem32Only)
{
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
    const std::wstring beside = path.substr(0, path.find_last_of(L'\\') + 1) + L"lexivor-beside.dll";
    ASSERT_NE(GetFileAttributesW(beside.c_str()), INVALID_FILE_ATTRIBUTES) << "the test's own DLL is missing";
    EXPECT_EQ(LoadLibraryW(L"lexivor-beside.dll"), nullptr) << "found beside the program by its bare name";
    const HMODULE byPath = LoadLibraryW(beside.c_str());
    EXPECT_NE(byPath, nullptr) << "the test's own DLL cannot be loaded at all: this test could not fail";
    if (byPath) {
        FreeLibrary(byPath);
    }
}

} // namespace
