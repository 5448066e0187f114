#pragma once

#include <QLineEdit>

#include "ui/common/BoundControls.h"
#include "ui/common/DatePicker.h"
#include "ui/common/ListWindow.h"
#include "ui/common/TabControl.h"

// The diary: dated entries with a time, a subject, a text and a done flag,
// which colours the record source's bar.
class frmDiář : public velinor::ui::ListWindow {
  public:
    frmDiář();

    void mnupřidej_Click();
    void mnuedit_Click();
    void mnusmažvyřiz_Click();
    void mnuvyřiz_Click();
    void mnuhldatum_Click();
    void mnuhlpřed_Click();
    void mnunevyřiz_Click();
    void mnudnnevyřiz_Click();
    void mnut_Click();
    // The position caption, and the bar yellow for an entry not done.
    void positionCaption() override;

    velinor::ui::TabControl* SSTab1;
    velinor::ui::BoundTextBox* Text1;
    QLineEdit* txtN;
    QLineEdit* txtDDN;
    QLineEdit* txtKonec;
    QLineEdit* txtdo;
    QLineEdit* txtyeardo;
    velinor::ui::DatePicker* DTPdo;
};
