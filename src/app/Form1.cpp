/*
 * Builds the main menu window and connects its buttons to the windows they open. A list button's
 * click goes through openList, which looks up the loader registered under the button's name, and
 * openModal, which runs the loaded window behind a wait window. Loaders have to be registered
 * before the window is constructed, because the constructor decides once which buttons are
 * enabled. The operating mode lives in the hidden txtRezim: Form_Load fills it from the mode file
 * and Form_Activate turns it into the caption. Closing the window leads to Form_Unload, which
 * hands over to konec.
 */
#include "Form1.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QShowEvent>

#include "FrameLines.h"
#include "ModeFile.h"
#include "frmKalendář.h"
#include "frmNápověda.h"
#include "frmČekej.h"
#include "konec.h"
#include "ui/common/AppFolder.h"
#include "ui/common/Busy.h"
#include "ui/common/Forms.h"
#include "ui/common/MessageBox.h"
#include "ui/common/ModuleVariables.h"
#include "ui/common/OperatingMode.h"
#include "ui/common/Pictures.h"
#include "ui/common/WaitWindow.h"
#include "ui/common/Twips.h"

using namespace velinor;

// The map is built at the first call, so a loader can register during static initialization,
// whatever the order in which the source files are initialized.
std::map<QString, Form1::WindowLoader>& Form1::listWindows() {
    static std::map<QString, WindowLoader> windows;
    return windows;
}

// An empty loader removes the entry, and a second loader for the same name replaces the first.
// Buttons already built keep their enabled state.
void Form1::setListWindow(const QString& buttonName, WindowLoader loader) {
    if (!loader) {
        listWindows().erase(buttonName);
        return;
    }
    listWindows()[buttonName] = std::move(loader);
}

Form1::Form1()
    : WindowDialog(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Velinor  ( režim pro revizní techniky )"));
    setWindowIcon(ui::pictureIcon(QStringLiteral("velinor")));
    // expandedTo takes the larger value for width and height separately. At 96 dpi, 6255 by 3045
    // twips would be 417 by 203 pixels, so the window would open at 440 by 250.
    resize(ui::twipsSize(6255, 3045).expandedTo(QSize(440, 250)));

    // Each row points to the member it fills, so the loop both creates the button and stores it in
    // its field.
    struct ButtonDesign {
        app::PictureButton** button;
        const char* name;
        const char* caption;
        const char* picture;
        void (Form1::*click)();
    };
    const ButtonDesign designs[] = {
        {&cmdZakázky, "cmdZakázky", "Seznam &zakázek", "orders", &Form1::cmdZakázky_Click},
        {&cmdPodniky, "cmdPodniky", "Seznam &podniků", "companies", &Form1::cmdPodniky_Click},
        {&cmdDiář, "cmdDiář", "&Diář", "diary", &Form1::cmdDiář_Click},
        {&cmdKalendář, "cmdKalendář", "&Kalendář", "calendar", &Form1::cmdKalendář_Click},
        {&cmdAdresy, "cmdAdresy", "&Adresář", "addresses", &Form1::cmdAdresy_Click},
        {&cmdZápisník, "cmdZápisník", "Zá&pisník", "notebook", &Form1::cmdZápisník_Click},
    };
    for (const ButtonDesign& d : designs) {
        auto* button = new app::PictureButton(
            QString::fromUtf8(d.caption), ui::pictureIcon(QString::fromLatin1(d.picture)), this);
        button->setObjectName(QString::fromUtf8(d.name));
        // Enter presses the focused button; with the focus elsewhere, the default one.
        button->setAutoDefault(true);
        // The lambda outlives the designs table, so it keeps its own copy of the member pointer
        // and not a reference to the row.
        const auto click = d.click;
        connect(button, &QPushButton::clicked, this, [this, click] { (this->*click)(); });
        *d.button = button;
    }
    cmdZakázky->setDefault(true);

    ImgNápověda = new QLabel(this);
    ImgNápověda->setObjectName(QStringLiteral("ImgNápověda"));
    ImgNápověda->setPixmap(ui::picture(QStringLiteral("help"), QSize(24, 24)));
    ImgNápověda->setToolTip(QStringLiteral("Nápověda"));
    ImgNápověda->setAccessibleName(QStringLiteral("Nápověda"));
    ImgNápověda->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal; eventFilter turns the mouse release into ImgNápověda_Click.
    ImgNápověda->installEventFilter(this);

    txtRezim = new QLineEdit(QStringLiteral("1"), this);
    txtRezim->setObjectName(QStringLiteral("txtRezim"));
    txtRezim->hide();
    ui::setModeTextBox(txtRezim);
    ui::setWaitWindowCloser([] { ui::unloadForm<frmČekej>(); });

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(16, 16, 16, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(14);
    // The grid has four columns: the two buttons of the first row span two each, the four below
    // take one each.
    grid->addWidget(cmdZakázky, 0, 0, 1, 2);
    grid->addWidget(cmdPodniky, 0, 2, 1, 2);
    grid->addWidget(cmdDiář, 1, 0);
    grid->addWidget(cmdKalendář, 1, 1);
    grid->addWidget(cmdAdresy, 1, 2);
    grid->addWidget(cmdZápisník, 1, 3);
    grid->addWidget(ImgNápověda, 2, 0, Qt::AlignLeft | Qt::AlignBottom);
    setTabOrder(cmdZakázky, cmdPodniky);

    // The calendar is not in this list because its handler loads the window directly and needs no
    // registered loader.
    const std::pair<app::PictureButton*, const char*> lists[] = {{cmdZakázky, "cmdZakázky"},
                                                                 {cmdPodniky, "cmdPodniky"},
                                                                 {cmdDiář, "cmdDiář"},
                                                                 {cmdAdresy, "cmdAdresy"},
                                                                 {cmdZápisník, "cmdZápisník"}};
    for (const auto& [button, name] : lists)
        button->setEnabled(listWindows().count(QString::fromUtf8(name)) > 0);
}

void Form1::Form_Load() {
    zakazkyDatumOd = zakazkyDatumDo = diarDatumOd = diarDatumDo = QStringLiteral("0");
    // A missing, empty or unreadable mode file is no error: the mode stays "1".
    if (const auto mode = app::readModeFile(ui::appFolder())) txtRezim->setText(*mode);
}

void Form1::Form_Activate() {
    if (const auto caption = app::captionForMode(txtRezim->text())) setWindowTitle(*caption);
}

void Form1::Form_Unload() {
    hide();
    ui::loadForm<konec>().show();
}

// The wait window is shown and events are processed before load(), which may block, so that it
// gets a chance to be painted. The reference load() returns must stay valid until execModal ends.
void Form1::openModal(const WindowLoader& load) {
    ui::loadForm<frmČekej>().show();
    ui::doEvents();
    QDialog& target = load();
    ui::execModal(target);
    ui::doEvents();
    ui::unloadForm<frmČekej>();
}

// A name without a loader does nothing.
void Form1::openList(const QString& buttonName) {
    const auto it = listWindows().find(buttonName);
    if (it != listWindows().end()) openModal(it->second);
}

void Form1::cmdZakázky_Click() {
    openList(QStringLiteral("cmdZakázky"));
}
void Form1::cmdPodniky_Click() {
    openList(QStringLiteral("cmdPodniky"));
}
void Form1::cmdDiář_Click() {
    openList(QStringLiteral("cmdDiář"));
}
void Form1::cmdAdresy_Click() {
    openList(QStringLiteral("cmdAdresy"));
}
void Form1::cmdZápisník_Click() {
    openList(QStringLiteral("cmdZápisník"));
}
void Form1::cmdKalendář_Click() {
    openModal([]() -> QDialog& { return ui::loadForm<frmKalendář>(); });
}

// Form_Activate is called directly so that the caption matches txtRezim as soon as the help
// closes.
void Form1::ImgNápověda_Click() {
    ui::execModal(ui::loadForm<frmNápověda>());
    Form_Activate();
}

// The 7 pixels are half of the grid's vertical spacing of 14, so the frame runs midway between the
// two button rows. A button starting at x = 16 gives a frame starting at x = 9.
QRect Form1::firstRowFrame() const {
    return cmdZakázky->geometry().united(cmdPodniky->geometry()).adjusted(-7, -7, 7, 7);
}

void Form1::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The background picture is drawn as it is, not stretched.
    const QPixmap background = ui::picture(QStringLiteral("background"), QSize(640, 400));
    painter.drawPixmap(0, 0, background);
    app::drawFrameLines(painter, firstRowFrame(), Qt::red);
}

// ActivationChange comes both when the window gains and when it loses activation; isActiveWindow
// keeps only the gain.
void Form1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
    WindowDialog::changeEvent(event);
}

// Spontaneous show events come from the window system, for example when a minimized window is
// restored, and need no new caption here.
void Form1::showEvent(QShowEvent* event) {
    // The first showing sets the caption also where no window manager
    // activates the window (a bare X server).
    if (!event->spontaneous()) Form_Activate();
    WindowDialog::showEvent(event);
}

void Form1::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

// Returning true ends the handling of the release here; other events go on to the base class.
bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ImgNápověda && event->type() == QEvent::MouseButtonRelease) {
        ImgNápověda_Click();
        return true;
    }
    return WindowDialog::eventFilter(watched, event);
}
