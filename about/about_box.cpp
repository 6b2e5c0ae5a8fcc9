#include "about/about_box.h"

TAboutBox *AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About"));
}

int TAboutBox::ShowModal()
{
    return exec() == QDialog::Accepted ? 1 : 2;
}
