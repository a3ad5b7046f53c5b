// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/Application.h"
#include "toolkit/widgets/qt/QtApplication.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(QtBackEnd, WithoutProcTheExecutableIsThePathItWasStartedWith)
{
    EXPECT_EQ(RunningExecutable("/no/such/link"), Application->ExeName());
}

// The box's text is plain, and screen readers pass over a focusable label as though it were a
// control, and never read it.
TEST(QtBackEnd, ErrorBoxTextIsPlainAndReadByScreenReaders)
{
    Qt::TextFormat format = Qt::AutoText;
    Qt::FocusPolicy focus = Qt::StrongFocus;
    QTimer closer; // runs only inside the box's own event loop
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            format = box->textFormat();
            if (const auto* text = box->findChild<QLabel*>("qt_msgbox_label")) {
                focus = text->focusPolicy();
            }
            box->accept();
        }
    });
    closer.start();
    Application->ShowException(Exception("<b>not bold</b>"));
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(focus, Qt::NoFocus);
}

} // namespace
