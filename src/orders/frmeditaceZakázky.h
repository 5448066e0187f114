#pragma once

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "data/RecordSource.h"
#include "ui/common/DatePicker.h"
#include "ui/common/EditDialog.h"
#include "ui/common/MaskedEdit.h"
#include "ui/common/NoteTextBox.h"

// Adds an order (zakazkaNova = 1: the list has appended it already) or edits
// the current one. The company is never typed: the box's pop-up menu loads
// the company list to step through, searches it, or adds a company.
class frmeditaceZakázky : public velinor::ui::EditDialog {
  public:
    frmeditaceZakázky();
    void Form_Load();

    void Maskaceny_KeyPress(int& keyAscii);
    void mnusezpod_Click();
    void mnuhlpodnik_Click();
    void mnupřpodnik_Click();
    void Command1_Click();  // next company
    void Command2_Click();  // previous company
    void cmdDalší_Click();  // the orders list's next-record step

    QLineEdit* txtpod;
    QPushButton* Command2;
    QPushButton* Command1;
    QLineEdit* txtzadání0;  // the subject
    velinor::ui::MaskedEdit* Maskaceny;
    velinor::ui::DatePicker* DTPDAtum;
    velinor::ui::DatePicker* DTPPředchozí;
    velinor::ui::NoteTextBox* txtpoz;
    QMenu* mnupodnik;
    velinor::data::RecordSource* DataPodniky;
    QLineEdit* txtDataPodniky;
    QPushButton* cmdDalší;

  protected:
    velinor::data::Recordset& records() const override;
    bool appendsOnSave() const override { return false; }
    bool copiesIn() const override;
    std::vector<velinor::ui::EditCheck> checks() override;
    std::vector<velinor::ui::EditCheck> checksAfterMarkers() override;
    void cancelled() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
