#pragma once

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>

// The help window; its small red "+++" switches the operating mode.
class frmNápověda : public QDialog {
  public:
    frmNápověda();
    void Form_Load() {}
    void Label1_Click();

    QPlainTextEdit* Text1;
    QLabel* Label1;

    static const QString& helpText();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
