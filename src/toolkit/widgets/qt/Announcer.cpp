// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/qt/Announcer.h"

#include "toolkit/widgets/qt/Ansi.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QWidget>

namespace {

// Inside a status bar a notification is spoken without the word "notification" before it.
class TStatusArea : public QWidget {
public:
    using QWidget::QWidget;
};

class TNotification : public QWidget {
public:
    using QWidget::QWidget;
};

// Neither class has Q_OBJECT, so Qt's class name reports both as QWidget and casts have to tell
// them apart. Null lets Qt turn to its other factories.
QAccessibleInterface* AccessibleFor(const QString&, QObject* Object)
{
    if (auto* area = dynamic_cast<TStatusArea*>(Object)) {
        return new QAccessibleWidget(area, QAccessible::StatusBar);
    }
    if (auto* notification = dynamic_cast<TNotification*>(Object)) {
        return new QAccessibleWidget(notification, QAccessible::Notification);
    }
    return nullptr;
}

} // namespace

TAnnouncer::TAnnouncer(QWidget* Window)
{
    // Each widget is the parent of the next, so Window deletes all three, and hiding the area
    // keeps its children off the screen too.
    auto* area = new TStatusArea(Window);
    area->hide();
    m_notification = new TNotification(area);
    m_message = new QLabel(m_notification);
    m_message->setTextFormat(Qt::PlainText);
}

void TAnnouncer::Announce(const std::string& Text)
{
    // Stored before the check, so Last() answers even when no screen reader is active.
    m_last = Text;
    if (!QAccessible::isActive()) {
        return;
    }
    // Set before the event, so a reader reacting to it finds the new text.
    m_message->setText(ToQString(Text));
    QAccessibleEvent shown(m_notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void TAnnouncer::InstallAccessibility()
{
    QAccessible::installFactory(AccessibleFor);
}
