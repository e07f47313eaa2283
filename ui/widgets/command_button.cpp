#include "ui/widgets/command_button.h"

namespace gridmark {

CommandButton::CommandButton(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
}

} // namespace gridmark
