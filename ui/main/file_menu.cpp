#include "ui/main/frm_gridmark.h"

#include "core/position.h"
#include "ui/widgets/option3d.h"

#include <QApplication>

namespace gridmark {

void frmGridmark::Form_Load()
{
    loaded_ = true;
    Epsilon = gridmark::Epsilon;
    DistanceMode = false;
    startingUp_ = true;

    // Every read-out shows its dial, 0 included, which no change announces.
    vsbLatDeg_Scroll();
    vsbLatMin_Scroll();
    vsbLatSec_Scroll();
    vsbLongDeg_Scroll();
    vsbLongMin_Scroll();
    vsbLongSec_Scroll();
    // As when no start-up file is found: north and west.
    optNorth->select();
    optWest->select();

    UpdateLocator();
    mnuCompass_Click();
    UpdateDial();
    startingUp_ = false;
}

// The file commands come with the location files.
void frmGridmark::mnuSave_Click() {}

// The file commands come with the location files.
void frmGridmark::mnuLoad_Click() {}

// The file commands come with the location files.
void frmGridmark::mnuSaveExit_Click() {}

void frmGridmark::mnuExit_Click()
{
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

// The credits come with the file commands.
void frmGridmark::mnuAbout_Click() {}

// The help command comes with the file commands.
void frmGridmark::mnuInfo_Click() {}

} // namespace gridmark
