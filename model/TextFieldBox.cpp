#include "model/TextFieldBox.h"

#include "model/ModelServices.h"

namespace model {

std::shared_ptr<TextFieldBox> AdaptTextFieldBox(QWidget* control)
{
    const TextFieldBoxAdapter& adapter = Services().textFieldBoxes;
    if (!control || !adapter)
        return nullptr;
    return adapter(control);
}

} // namespace model
