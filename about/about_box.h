// The About box: created once at start-up, hidden, shown modally by the main
// window's About button and reused for every showing.
//
// Layout in pixels at 96 pixels per inch (client area 298 x 202); Tab cycles
// Edit1, Edit2, OKButton; Enter closes from any control, Escape does nothing.
// The two link labels hand their address to the desktop's default handler:
//   Label4Click -> "mailto:" + contact + "?Subject=Zintaro 3.0"
//   Label5Click -> the homepage
// and leave the box open.
#pragma once

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

class TAboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *parent = nullptr);

    // Shows the box modally and returns its modal result: 1 for OK, 2 for
    // the close box. Centred on the primary screen the first time only;
    // afterwards where it was left, with the focus where it was.
    int ShowModal();

    void Label4Click();
    void Label5Click();

    // The request texts of the two links.
    static std::string MailRequest();
    static std::string HomepageRequest();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool ShownBefore = false;
};

extern TAboutBox *AboutBox;
