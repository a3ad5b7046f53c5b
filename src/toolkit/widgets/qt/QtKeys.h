// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

class QKeyEvent;
enum class TKey : std::uint16_t;

// A key as the class library names it and as Qt does; an event's key also by its place.
TKey KeyOf(int QtKey);
TKey KeyOf(const QKeyEvent& Key);
int QtKeyOf(TKey Key);
