// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <string>

// The game's text is Windows-1252 bytes; Qt's is Unicode. These are the only crossings.
QString ToQString(const std::string& Text);
// File names and the system's messages are not the game's text: they are bytes in the system's
// encoding (UTF-8 nearly everywhere), decoded without losing invalid bytes.
QString FromSystemText(const std::string& Text);
std::string ToSystemText(const QString& Text);
