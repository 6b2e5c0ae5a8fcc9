// A fresh main window for a window test, shown and active, with its controls
// by name, and the user's ways of typing into it.
#pragma once

#include "app/meas_form.h"
#include "toolkit/qt/native.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

namespace apptest {

struct MainWindow
{
    Tmeas_form Form;
    QComboBox *meas = Find<QComboBox>("meas");
    QComboBox *m_in = Find<QComboBox>("m_in");
    QComboBox *m_out = Find<QComboBox>("m_out");
    QLineEdit *v_in = Find<QLineEdit>("v_in");
    QLineEdit *v_out = Find<QLineEdit>("v_out");
    QAbstractButton *calc = Find<QAbstractButton>("calc");
    QAbstractButton *swpem = Find<QAbstractButton>("swpem");
    QAbstractButton *abt = Find<QAbstractButton>("abt");
    QAbstractButton *exit_ = Find<QAbstractButton>("exit_");

    bool Show()
    {
        toolkit::qt::Widget(Form)->show();
        // Without a window manager nobody else makes it active.
        toolkit::qt::Widget(Form)->activateWindow();
        return QTest::qWaitForWindowActive(toolkit::qt::Widget(Form));
    }

    // Replaces the input text as the user does: select it, type over it.
    void Type(const QString &text)
    {
        v_in->setFocus();
        v_in->selectAll();
        if (text.isEmpty())
            QTest::keyClick(v_in, Qt::Key_Delete);
        else
            QTest::keyClicks(v_in, text);
    }

    // The same, then Enter converts it.
    void Enter(const QString &text)
    {
        Type(text);
        QTest::keyClick(v_in, Qt::Key_Return);
    }

    // "measure|input unit|output unit|input|output"
    QString State() const
    {
        return QStringList { meas->currentText(), m_in->currentText(), m_out->currentText(),
            v_in->text(), v_out->text() }
            .join(u'|');
    }

private:
    template <class T> T *Find(const char *name)
    {
        return toolkit::qt::Widget(Form)->findChild<T *>(QString::fromLatin1(name));
    }
};

} // namespace apptest
