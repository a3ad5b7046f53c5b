/*
 * Puts the game's forms and screen measurements on Qt; forms report to Application as they close
 * or are destroyed, so it must outlive them.
 */
#include "platform/Forms.h"

#include "platform/Ansi.h"
#include "platform/Application.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

TScreen* Screen = nullptr;

TForm::TForm()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    QPalette colours = palette();
    // Auto-fill paints with the Window role, so that role takes the button colour.
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);
    setAutoFillBackground(true);
}

TForm::~TForm()
{
    Application->FormDestroyed(this);
}

void TForm::SetCaption(const std::string& Caption)
{
    m_caption = Caption;
    setWindowTitle(ToQString(Caption));
}

void TForm::AfterConstruction()
{
    // Dispatch reports a failing OnCreate, so CreateForm still returns with the form in place.
    Dispatch([this] {
        if (OnCreate) {
            OnCreate(this);
        }
    });
}

void TForm::closeEvent(QCloseEvent* Event)
{
    // Other forms leave the event accepted and the loop running.
    if (Application->MainForm() == this) {
        Event->ignore();
        Application->Terminate();
    }
}

int TScreen::Width() const
{
    return QGuiApplication::primaryScreen()->geometry().width();
}

int TScreen::PixelsPerInch() const
{
    // Rounded, not cut: 95.6 gives 96, not 95.
    return static_cast<int>(std::lround(QGuiApplication::primaryScreen()->logicalDotsPerInch()));
}
