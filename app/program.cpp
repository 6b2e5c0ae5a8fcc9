#include "app/program.h"

#include "about/about_box.h"
#include "app/meas_form.h"
#include "convert/number_text.h"
#include "resources/pictures/pictures.h"
#include "resources/product.h"
#include "toolkit/application.h"

#include <QApplication>
#include <QIcon>

void SetUpApplication()
{
    convert::LoadNumberFormat();
    toolkit::WhenLocaleChanges([] { convert::LoadNumberFormat(); });
    toolkit::SetApplicationTitle(QString::fromLatin1(product::Title));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(product::DesktopId));
    QApplication::setWindowIcon(QIcon(pictures::Load(pictures::ProgramIcon)));
    toolkit::SubstituteDesignFonts();
    toolkit::UseWindowsBehaviour();
}

int RunZintaro()
{
    // Closing the main window ends the program, whatever else is open.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    meas_form = new Tmeas_form;
    QObject::connect(
        meas_form, &Tmeas_form::Closed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    AboutBox = new TAboutBox;
    meas_form->show();
    QApplication::exec();
    delete AboutBox;
    AboutBox = nullptr;
    delete meas_form;
    meas_form = nullptr;
    return 0;
}
