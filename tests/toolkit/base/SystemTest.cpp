// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TempDir.h"

#include "toolkit/base/System.h"

#include <fstream>

namespace {

// Offsets past 4 GiB must reach the file as they are, not cut to 32 bits. The file is sparse: its
// gap costs no disk.
TEST(System, ReadsAtOffsetsPast4GiB)
{
    TempDir dir;
    const std::uint64_t far = (std::uint64_t{4} << 30) + 3;
    const std::filesystem::path path = dir.Write("sparse.lst", "near");
    std::filesystem::resize_file(path, far);
    std::ofstream(path, std::ios::binary | std::ios::app) << "far!";
    const System::TFile file(path.string());
    EXPECT_EQ(file.Size(), far + 4);
    char bytes[8] = {};
    EXPECT_EQ(file.ReadAt(bytes, 8, far), 4u) << "fewer only at the end of the file";
    EXPECT_EQ(std::string(bytes, 4), "far!");
    EXPECT_EQ(file.ReadAt(bytes, 4, 0), 4u);
    EXPECT_EQ(std::string(bytes, 4), "near");
}

} // namespace
