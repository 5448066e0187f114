#pragma once

#include <QDialog>

#include "settings/OperatingMode.h"

namespace velinor::app {

// The help window; its small red "+++" switches the operating mode.
class HelpWindow : public QDialog {
    Q_OBJECT
  public:
    // `dataFolder` holds the mode file the switch writes.
    HelpWindow(QString dataFolder, settings::ModeSetting mode);
    void load() {}
    // The mode switch: one question, then the file first and the mode after.
    void switchMode();
    // The mode as the window leaves it.
    const settings::ModeSetting& mode() const { return mode_; }

    // The help text, naming the folder the data are in.
    static QString helpText(const QString& dataFolder);

  private:
    QString dataFolder_;
    settings::ModeSetting mode_;
};

}  // namespace velinor::app
