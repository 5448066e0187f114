#pragma once

#include <QString>
#include <QWidget>
#include <QtTest>

// Typing as keyboards send it: key events into the real widget.
namespace velinor::test {

// Types a text into a widget key by key, as a keyboard does: ASCII through
// QTest's key table, other letters (Czech ones) as key events carrying them.
inline void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, char(c.unicode()));
            continue;
        }
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// How a keyboard sends what is typed. On the Czech layout the top row gives
// "+ěščřžýáíé" and its digits come with Shift: the Shift key's own press and
// release arrive around each digit. The keypad's digits carry its modifier.
enum class Keyboard { Us, Czech, Keypad };

inline const char* keyboardName(Keyboard keyboard) {
    switch (keyboard) {
        case Keyboard::Us:
            return "US";
        case Keyboard::Czech:
            return "Czech";
        case Keyboard::Keypad:
            return "keypad";
    }
    return "";
}

// Types a text key by key as that keyboard sends it; digits differ, the rest
// goes as typeText sends it.
inline void typeOn(Keyboard keyboard, QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (!c.isDigit() || keyboard == Keyboard::Us) {
            typeText(widget, QString(c));
            continue;
        }
        const auto key = Qt::Key(Qt::Key_0 + c.digitValue());
        if (keyboard == Keyboard::Keypad) {
            QTest::keyClick(widget, key, Qt::KeypadModifier);
            continue;
        }
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_Shift, QString(), Qt::ShiftModifier);
        QTest::sendKeyEvent(QTest::Press, widget, key, QString(c), Qt::ShiftModifier);
        QTest::sendKeyEvent(QTest::Release, widget, key, QString(c), Qt::ShiftModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_Shift, QString(), Qt::NoModifier);
    }
}

}  // namespace velinor::test
