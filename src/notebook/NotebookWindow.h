#pragma once

#include "ui/lists/ListWindow.h"

namespace velinor::notebook {

// The notebook: free notes, a subject and a text each.
class NotebookWindow : public ui::ListWindow {
    Q_OBJECT
  public:
    explicit NotebookWindow(ui::ListContext context);

    void addRecord();
    void editRecord();
    void search();
};

}  // namespace velinor::notebook
