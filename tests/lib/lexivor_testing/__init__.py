# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the tests and benchmarks written in Python share: an X server, the game in it, browsers,
Orca, and waiting. CTest puts this folder's parent on PYTHONPATH; by hand, set it so too:

    PYTHONPATH=tests/lib python3 -m bench.load build/release
"""
