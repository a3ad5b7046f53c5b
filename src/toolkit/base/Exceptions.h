// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <exception>
#include <string>

// Every failure the game can meet is one of these. The message is 8-bit text, shown to the
// player as it stands (the exception box adds the final full stop).
class Exception : public std::exception {
public:
    explicit Exception(std::string Message) : m_message(std::move(Message)) {}
    const std::string& Message() const { return m_message; }
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

// A file that cannot be opened for reading (missing, a folder, a device, no permission ...).
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};

// A file that opened but could not be read to its end.
class EReadError : public Exception {
public:
    using Exception::Exception;
};

// The silent kind: it unwinds like any other, but the player is not told.
class EAbort : public Exception {
public:
    using Exception::Exception;
};
