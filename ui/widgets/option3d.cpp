#include "ui/widgets/option3d.h"

namespace gridmark {

Option3D::Option3D(const QString &caption, QWidget *parent)
    : QRadioButton(caption, parent)
{
    // Qt makes radio buttons exclusive among the siblings of one parent, so
    // the frame that holds the options is their group.
    setAutoExclusive(true);
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        if (on)
            Q_EMIT chosen();
    });
}

void Option3D::select()
{
    setChecked(true);
}

} // namespace gridmark
