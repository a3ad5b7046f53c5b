// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor for the game's start-up: a Qt 6 Widgets window with one button and nothing else.
#include <QApplication>
#include <QPushButton>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setFixedSize(305, 171);
    QPushButton button(QStringLiteral("Quit"), &window);
    QObject::connect(&button, &QPushButton::clicked, &window, &QWidget::close);
    window.show();
    return QApplication::exec();
}
