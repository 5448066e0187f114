#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <map>

#include "PictureButton.h"
#include "ui/common/WindowDialog.h"

// The main window: six buttons opening the lists, the calendar and (through the
// help icon) the help window; it holds the operating mode in txtRezim.
class Form1 : public velinor::ui::WindowDialog {
  public:
    // Loads a list window and returns it, ready to be shown modally.
    using WindowLoader = std::function<QDialog&()>;
    // The list windows register here by their button's name ("cmdZápisník");
    // a button without a window stays disabled.
    static void setListWindow(const QString& buttonName, WindowLoader loader);

    Form1();
    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void cmdZakázky_Click();
    void cmdPodniky_Click();
    void cmdDiář_Click();
    void cmdKalendář_Click();
    void cmdAdresy_Click();
    void cmdZápisník_Click();
    void ImgNápověda_Click();

    velinor::app::PictureButton* cmdZakázky;
    velinor::app::PictureButton* cmdPodniky;
    velinor::app::PictureButton* cmdDiář;
    velinor::app::PictureButton* cmdKalendář;
    velinor::app::PictureButton* cmdAdresy;
    velinor::app::PictureButton* cmdZápisník;
    QLabel* ImgNápověda;
    QLineEdit* txtRezim;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    static std::map<QString, WindowLoader>& listWindows();
    void openModal(const WindowLoader& load);
    void openList(const QString& buttonName);
    QRect firstRowFrame() const;
};
