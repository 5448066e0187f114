#include "frmHledejZápis.h"

#include "frmZápisník.h"
#include "ui/common/Forms.h"

using namespace velinor;

frmHledejZápis::frmHledejZápis()
    : SearchDialog(ui::loadForm<frmZápisník>(), ui::searches::frmHledejZápis) {}
