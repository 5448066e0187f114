#pragma once

#include "ui/lists/ListWindow.h"

namespace velinor::addresses {

// The address book: private contacts that are neither orders nor companies.
class AddressBookWindow : public ui::ListWindow {
    Q_OBJECT
  public:
    explicit AddressBookWindow(ui::ListContext context);

    void addRecord();
    void editRecord();
    void printCurrent();
    void printAll();
    void search();
};

}  // namespace velinor::addresses
