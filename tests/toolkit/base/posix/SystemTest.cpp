// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ListContents.h"
#include "TempDir.h"

#include "toolkit/base/Exceptions.h"
#include "toolkit/base/StringList.h"
#include "toolkit/base/Ticks.h"

#include <fstream>
#include <iterator>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Each of these names must fail to open at once, never block or read for ever, and leave what
// the list held before untouched.
class OpenFailure : public testing::TestWithParam<const char*> {
protected:
    std::string Make(const std::string& kind)
    {
        const std::string path = (m_dir.Path() / kind).string();
        int made = 0;
        if (kind == "directory") {
            made = mkdir(path.c_str(), 0700);
        } else if (kind == "fifo") {
            made = mkfifo(path.c_str(), 0600);
        } else if (kind == "device") {
            made = symlink("/dev/zero", path.c_str());
        } else if (kind == "dangling-link") {
            made = symlink((m_dir.Path() / "nowhere").c_str(), path.c_str());
        } else if (kind == "link-loop") {
            made = symlink(path.c_str(), path.c_str());
        } else if (kind == "socket") {
            m_socket = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            path.copy(address.sun_path, sizeof address.sun_path - 1);
            made = bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        }
        EXPECT_EQ(made, 0) << "could not make the " << kind;
        return path;
    }
    void TearDown() override
    {
        if (m_socket >= 0) {
            close(m_socket);
        }
    }

    TempDir m_dir;
    int m_socket = -1;
};

TEST_P(OpenFailure, RaisesCannotOpenAndKeepsTheList)
{
    TStringList list;
    list.LoadFromFile(m_dir.Write("old.lst", "kept\nwords"));
    ExpectCannotOpen(list, Make(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Kinds, OpenFailure,
                         testing::Values("missing", "directory", "fifo", "device", "socket", "dangling-link",
                                         "link-loop"),
                         [](const auto& row) {
                             std::string name = row.param;
                             std::erase(name, '-');
                             return name;
                         });

TEST(StringList, ReadErrorAfterOpeningLeavesTheListAsItWas)
{
    TempDir dir;
    TStringList list;
    list.LoadFromFile(dir.Write("old.lst", "kept"));
    // Opens as a regular file, then fails to read: nothing is mapped at address 0.
    EXPECT_THROW(list.LoadFromFile("/proc/self/mem"), EReadError);
    EXPECT_EQ(Contents(list), Lines{"kept"});
}

TEST(StringList, ReadsFilesThatReportNoSize)
{
    TStringList list;
    list.LoadFromFile("/proc/self/status");
    ASSERT_GT(list.Count(), 5u);
    EXPECT_EQ(list[0].rfind("Name:", 0), 0u);
}

// A file that reports no size and holds far more than the first buffer: the text must grow, and
// every line read after each growth must come from the grown copy.
TEST(StringList, GrowsForAFileThatReportsNoSize)
{
    const char* const kernelSymbols = "/proc/kallsyms";
    std::ifstream in(kernelSymbols, std::ios::binary);
    ASSERT_TRUE(in) << kernelSymbols << " cannot be read, and this test needs its megabytes";
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(text.size(), std::size_t{1} << 20);
    TStringList list;
    list.LoadFromFile(kernelSymbols);
    EXPECT_EQ(Contents(list), SplitSlowly(text));
}

TEST(Ticks, CountsMillisecondsSinceBoot)
{
    double uptimeSeconds = 0;
    if (!(std::ifstream("/proc/uptime") >> uptimeSeconds)) {
        GTEST_SKIP() << "no /proc/uptime here (a browser): nothing to count from";
    }
    const auto expected = static_cast<std::uint32_t>(static_cast<std::uint64_t>(uptimeSeconds * 1000));
    EXPECT_NEAR(static_cast<std::int32_t>(GetTickCount() - expected), 0, 5000);
}

} // namespace
