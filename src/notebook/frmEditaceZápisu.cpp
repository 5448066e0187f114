#include "frmEditaceZápisu.h"

#include <QVBoxLayout>

#include "data/DataError.h"
#include "frmZápisník.h"
#include "ui/common/ErrorBox.h"
#include "ui/common/Forms.h"
#include "ui/common/MessageBox.h"
#include "ui/common/ModuleVariables.h"
#include "ui/common/Pictures.h"
#include "ui/common/WindowStyle.h"

using namespace velinor;

frmEditaceZápisu::frmEditaceZápisu() : QDialog(nullptr, ui::kFixedDialog) {
    setObjectName(QStringLiteral("frmEditaceZápisu"));
    setWindowTitle(QStringLiteral("Editace záznamu zápisníku"));
    setWindowIcon(ui::pictureIcon(QStringLiteral("notebook")));
    setFixedSize(4920 / 15, 6225 / 15);

    Label1 = new QLabel(QStringLiteral("Předmět :"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtPředmět = new QLineEdit(this);
    txtPředmět->setObjectName(QStringLiteral("txtPředmět"));
    ui::setFontStyle(txtPředmět, 12);
    Label1->setBuddy(txtPředmět);
    Label2 = new QLabel(QStringLiteral("Záznam :"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    txtzáznam = new ui::NoteTextBox(this);
    txtzáznam->setObjectName(QStringLiteral("txtzáznam"));
    ui::setFontStyle(txtzáznam, 9.75);
    Label2->setBuddy(txtzáznam);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdStorno = new QPushButton(QStringLiteral("Storno"), this);
    cmdStorno->setObjectName(QStringLiteral("cmdStorno"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(txtPředmět);
    layout->addWidget(Label2);
    layout->addWidget(txtzáznam, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdStorno);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdStorno, &QPushButton::clicked, this, [this] { cmdStorno_Click(); });
}

void frmEditaceZápisu::Form_Load() {
    if (zapisNovy != 0) return;
    ui::guarded(this, [this] {
        data::Recordset& rs = ui::loadForm<frmZápisník>().recordset();
        // A field without a value cannot be shown: the old program failed there too.
        const auto text = [&rs](const QString& field) {
            const data::Value value = rs.Fields(field).value();
            if (value.isNull())
                throw data::DataError(QStringLiteral("Pole %1 nemá hodnotu.").arg(field));
            return value.toText();
        };
        txtPředmět->setText(text(QStringLiteral("Předmět")));
        txtzáznam->setPlainText(text(QStringLiteral("Poznámka")));
    });
}

void frmEditaceZápisu::cmdOK_Click() {
    if (txtPředmět->text().isEmpty()) {
        ui::messageBox(this, QStringLiteral("Není zadán PŘEDMĚT !!!"), QStringLiteral("Chyba!"),
                       ui::BoxIcon::Warning);
        return;
    }
    if (txtzáznam->toPlainText().isEmpty()) txtzáznam->setPlainText(QStringLiteral("***"));
    ui::guarded(this, [this] {
        frmZápisník& list = ui::loadForm<frmZápisník>();
        data::Recordset& rs = list.recordset();
        if (zapisNovy == 1) {
            rs.AddNew();
            rs.Update();
            rs.MoveLast();
        }
        rs.Edit();
        rs.Fields(QStringLiteral("Předmět")).setValue(txtPředmět->text());
        rs.Fields(QStringLiteral("Poznámka")).setValue(txtzáznam->toPlainText());
        rs.Update();
        list.enableCounter();
        accept();
    });
}

void frmEditaceZápisu::cmdStorno_Click() {
    close();
}
