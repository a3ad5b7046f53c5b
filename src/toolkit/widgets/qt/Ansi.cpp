// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/qt/Ansi.h"

#include "toolkit/base/Text.h"

#include <QFile>

// Converts byte strings to and from Qt's Unicode: game text maps one byte to one UTF-16 unit,
// filled into a string sized beforehand, while system text goes through QFile's file-name encoding
// both ways.
QString ToQString(const std::string& Text)
{
    QString result(static_cast<qsizetype>(Text.size()), Qt::Uninitialized);
    QChar* out = result.data();
    for (const char c : Text) {
        *out++ = QChar(Windows1252ToUnicode(static_cast<unsigned char>(c)));
    }
    return result;
}

QString FromSystemText(const std::string& Text)
{
    return QFile::decodeName(QByteArray::fromStdString(Text));
}

std::string ToSystemText(const QString& Text)
{
    return QFile::encodeName(Text).toStdString();
}
