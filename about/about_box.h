// The About box: created once at start-up, hidden, shown modally by the main
// window's About button and reused for every showing.
#pragma once

#include <QDialog>

class TAboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *parent = nullptr);

    // Shows the box modally and returns its modal result: 1 for OK, 2 for
    // the close box.
    int ShowModal();
};

extern TAboutBox *AboutBox;
