#pragma once

#include <QDialog>

class QKeyEvent;
class QPlainTextEdit;

#include "data/DatabaseAddress.h"
#include "settings/OperatingMode.h"

namespace velinor::app {

// The help window; its small red "+++" switches the operating mode.
class HelpWindow : public QDialog {
    Q_OBJECT
  public:
    // `dataFolder` holds the mode file the switch writes; `server` is where
    // the records are when they are not in the folder.
    HelpWindow(QString dataFolder, settings::ModeSetting mode, data::DatabaseAddress server = {});
    void load() {}
    // The mode switch: one question, then the file first and the mode after.
    void switchMode();
    // The mode as the window leaves it.
    const settings::ModeSetting& mode() const { return mode_; }

    // The help text, naming the folder or the server the data are in.
    static QString helpText(const QString& dataFolder, const data::DatabaseAddress& server = {});

  protected:
    // The text scrolls by keys wherever the focus is (Tab passes the text by).
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool scrollByKey(const QKeyEvent& key);

    QPlainTextEdit* text_;
    QString dataFolder_;
    settings::ModeSetting mode_;
    data::DatabaseAddress server_;
};

}  // namespace velinor::app
