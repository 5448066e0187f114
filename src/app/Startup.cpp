#include "Startup.h"

#include "Form1.h"
#include "Start.h"
#include "ui/common/Forms.h"

namespace velinor::app {

void startProgram() {
    try {
        Start& splash = ui::loadForm<Start>();
        splash.show();
    } catch (...) {
        ui::loadForm<Form1>().show();
    }
}

}  // namespace velinor::app
