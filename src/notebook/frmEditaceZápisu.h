#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/common/NoteTextBox.h"

// Adds a note (zapisNovy = 1) or edits the current one (zapisNovy = 0).
class frmEditaceZápisu : public QDialog {
  public:
    frmEditaceZápisu();
    void Form_Load();
    void cmdOK_Click();
    void cmdStorno_Click();

    QLabel* Label1;
    QLineEdit* txtPředmět;
    QLabel* Label2;
    velinor::ui::NoteTextBox* txtzáznam;
    QPushButton* cmdOK;
    QPushButton* cmdStorno;
};
