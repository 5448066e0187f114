#include "SearchDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "Busy.h"
#include "ErrorBox.h"
#include "ListWindow.h"
#include "MessageBox.h"
#include "WindowStyle.h"
#include "data/DialectLiteral.h"

namespace velinor::ui {

namespace searches {
const FixedFieldSearch frmHledejAd{
    QStringLiteral("frmHledejAd"), QStringLiteral("Hledej  (podle příjmení)"),
    QStringLiteral(" WHERE (([Adresář]![Příjmení] Like \"*"), QStringLiteral("*\"))")};
const FixedFieldSearch frmHledejDi1{
    QStringLiteral("frmHledejDi1"), QStringLiteral("Hledej     ( podle PŘEDMĚTU )"),
    QStringLiteral(" WHERE (([Diář]![Předmět] Like \"*"), QStringLiteral("*\"))")};
const FixedFieldSearch frmHledejZápis{
    QStringLiteral("frmHledejZápis"), QStringLiteral("Hledej  (podle předmětu)"),
    QStringLiteral(" WHERE (([Zápisník]![Předmět] Like \"*"), QStringLiteral("*\"))")};

}  // namespace searches

QString searchCondition(const QString& baseQuery, const QString& before, const QString& typed,
                        const QString& after) {
    return baseQuery + before + data::literalBody(typed) + after;
}

SearchDialog::SearchDialog(ListWindow& list, const FixedFieldSearch& values)
    : QDialog(&list, ui::kFixedDialog), list_(list) {
    setObjectName(values.dialog);
    setWindowTitle(values.caption);
    setFontStyle(this, 12);

    Label1 = new QLabel(QStringLiteral("Hledaný řetězec:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtretez = new QLineEdit(this);
    txtretez->setObjectName(QStringLiteral("txtretez"));
    txtretez->setMaxLength(20);
    Label1->setBuddy(txtretez);
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("Storno"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    txtdot1 = new QLineEdit(values.txtdot1, this);
    txtdot1->setObjectName(QStringLiteral("txtdot1"));
    txtdot1->hide();
    txtdot2 = new QLineEdit(values.txtdot2, this);
    txtdot2->setObjectName(QStringLiteral("txtdot2"));
    txtdot2->hide();

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(txtretez, 0, 1, 1, 2);
    layout->addWidget(Command1, 1, 1);
    layout->addWidget(Command2, 1, 2);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // Esc and the close box cancel like Storno: QDialog rejects on both.
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    setFixedSize(sizeHint().expandedTo(QSize(380, 0)));
}

void SearchDialog::Command1_Click() {
    if (txtretez->text().isEmpty()) {
        messageBox(this, QStringLiteral("Není zadán řetězec podle kterého se má hledat!"),
                   QStringLiteral("Informace"), BoxIcon::Warning);
        return;
    }
    guarded(this, [this] {
        hourglass(this);
        doEvents();
        const QString condition = searchCondition(list_.baseQueryText(), txtdot1->text(),
                                                  txtretez->text(), txtdot2->text());
        list_.showSelection(condition, list_.values().sortClause);
        list_.enableCounter();
        defaultPointer(this);
        accept();
    });
}

void SearchDialog::Command2_Click() {
    reject();
}

}  // namespace velinor::ui
