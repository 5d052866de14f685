/*
 * Gives slide objects their dialog opener, and lets the dialogs write drag-and-drop settings
 * through setters that ignore an index out of range.
 */
#include "model/SlideDialogOpener.h"

#include "model/ModelServices.h"
#include "model/classDragDrop.h"
#include "model/classDragDropProp.h"

namespace model {

SlideDialogOpener* SlideDialogs()
{
    // Checked first, so a program with dialogs disabled gets null whatever the services hold.
    if (!common::App().variant().dialogsEnabled)
        return nullptr;
    return Services().slideDialogs.get();
}

void SlideDialogAccess::SetCheckPosition(classDragDrop& settings, bool value)
{
    settings.m_CheckPosition = value;
}

void SlideDialogAccess::SetTarget(classDragDrop& settings, int index, bool enabled, qint16 left,
                                  qint16 top)
{
    // Must precede the cast, which would turn -1 into a huge index.
    if (index < 0 || index >= classDragDrop::kTargets)
        return;
    settings.m_Targets[static_cast<size_t>(index)] = {enabled, left, top};
}

void SlideDialogAccess::SetCoposeCompleteSound(classDragDropProp& settings, const QString& file)
{
    settings.m_CoposeCompleteSound = file;
}

void SlideDialogAccess::SetPosSounds(classDragDropProp& settings, int slot, const QString& correct,
                                     const QString& notCorrect)
{
    // One check covers both arrays, so a bad slot changes neither.
    if (slot < 0 || slot >= classDragDropProp::kSoundSlots)
        return;
    settings.m_CorrectPosSound[static_cast<size_t>(slot)] = correct;
    settings.m_NotCorrectPosSound[static_cast<size_t>(slot)] = notCorrect;
}

} // namespace model
