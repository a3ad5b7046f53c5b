// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Tells the toolkit who the game is: its name, desktop entry, version, icon and faces. To be
// called once the application object exists, before any window is made.
void SetUpIdentity();
