#pragma once

#include "tests/common/CommonTestSupport.h"

#include "common/AppContext.h"

#include "platform/ui/ModalRunner.h"

#include <QAbstractButton>
#include <QDialog>

// A test of the common library's dialogs: each runs in a program of its
// own (CommonTest), so that settings and singletons of one test never reach
// another.
class DialogTest : public CommonTest
{
protected:
    // The control of the shown dialog by its object name.
    template <class W>
    static W* Control(QDialog& dialog, const QString& name)
    {
        W* control = dialog.findChild<W*>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }
    static void Click(QDialog& dialog, const QString& button)
    {
        if (auto* b = Control<QAbstractButton>(dialog, button))
            b->click();
    }
};
