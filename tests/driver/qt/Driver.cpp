// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "driver/Driver.h"

#include "toolkit/widgets/qt/Ansi.h"
#include "toolkit/widgets/qt/QtControls.h"
#include "toolkit/widgets/qt/QtKeys.h"

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace Driver {

void Show(TForm& Form)
{
    Form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Widget(Form)));
}

void Activate(TForm& Form)
{
    Widget(Form).activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Widget(Form)));
}

void Reactivate(TForm& Form)
{
    QWidget other;
    other.show();
    other.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
    Activate(Form);
}

void Click(const TControl& Control)
{
    QTest::mouseClick(&Widget(Control), Qt::LeftButton);
}

namespace {

QWidget* KeyTarget()
{
    return QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
}

QImage ImageOf(QWidget& Widget)
{
    return Widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TImage FromQImage(const QImage& Image)
{
    TImage image{Image.width(), Image.height(), Image.devicePixelRatio(), {}};
    image.Pixels.reserve(static_cast<std::size_t>(Image.width() * Image.height()));
    for (int y = 0; y < Image.height(); ++y) {
        for (int x = 0; x < Image.width(); ++x) {
            image.Pixels.push_back(Image.pixel(x, y) & 0xFFFFFF);
        }
    }
    return image;
}

} // namespace

// A real keyboard sends keys to the focused control, or else to the window.
void Type(TKey Key, TShiftState Shift)
{
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ShiftModifier, Shift.Shift);
    modifiers.setFlag(Qt::ControlModifier, Shift.Ctrl);
    modifiers.setFlag(Qt::AltModifier, Shift.Alt);
    QWidget* target = KeyTarget();
    ASSERT_NE(target, nullptr) << "no window is active";
    QTest::keyClick(target, static_cast<Qt::Key>(QtKeyOf(Key)), modifiers);
}

TObject* Focus(const TForm& Form)
{
    const QWidget* focused = QApplication::focusWidget();
    if (focused && focused == &Widget(Form)) {
        return const_cast<TForm*>(&Form);
    }
    for (TControl* control : Form.Controls()) {
        if (focused == &Widget(*control)) {
            return control;
        }
    }
    return nullptr;
}

// QTest presses the modifier keys too, so the spy looks for the one key.
struct TKeySpy::State : QObject {
    explicit State(TKey Watched) : Key(QtKeyOf(Watched)) {}
    bool eventFilter(QObject*, QEvent* Event) override
    {
        Seen = Seen || (Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Key);
        return false;
    }
    int Key;
    bool Seen = false;
};

TKeySpy::TKeySpy(const TForm&, TKey Key) : m_state(std::make_unique<State>(Key))
{
    KeyTarget()->installEventFilter(m_state.get());
}

TKeySpy::~TKeySpy() = default;

bool TKeySpy::Seen() const
{
    return m_state->Seen;
}

TImage Grab(const TControl& Control)
{
    return FromQImage(ImageOf(Widget(Control)));
}

TImage Grab(const TForm& Form)
{
    return FromQImage(ImageOf(Widget(Form)));
}

TRgb FaceColour()
{
    return QApplication::palette().color(QPalette::Button).rgb() & 0xFFFFFF;
}

TRgb ShadowColour()
{
    return QApplication::palette().color(QPalette::Dark).rgb() & 0xFFFFFF;
}

TRgb HighlightColour()
{
    return QApplication::palette().color(QPalette::Light).rgb() & 0xFFFFFF;
}

TFaceShown FaceShown(const TControl& Control)
{
    const QFontInfo info(Widget(Control).font());
    return {info.family().toStdString(), info.pixelSize(), info.bold()};
}

int TextWidth(const TControl& Control, const std::string& Text)
{
    return QFontMetrics(Widget(Control).font()).size(Qt::TextShowMnemonic, ToQString(Text)).width();
}

std::string AccessibleName(const TControl& Control)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&Widget(Control));
    return accessible ? accessible->text(QAccessible::Name).toStdString() : std::string();
}

std::vector<TBox> AnswerBoxes(const std::function<void()>& Steps)
{
    std::vector<TBox> boxes;
    QTimer closer; // runs only inside a box's own event loop
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [&boxes] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxes.push_back({box->windowTitle().toStdString(), box->text().toStdString(),
                             box->icon() == QMessageBox::Critical, box->standardButtons() == QMessageBox::Ok,
                             box->windowModality() == Qt::ApplicationModal});
            box->accept();
        }
    });
    closer.start();
    Steps();
    return boxes;
}

std::string SystemPath(const std::filesystem::path& Path)
{
    return Path.string();
}

TEdition Edition()
{
    return TEdition::Linux;
}

} // namespace Driver
