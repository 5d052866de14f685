#pragma once

#include "model/TextFieldBox.h"
#include "model/classMovement.h"

#include "common/AppContext.h"
#include "common/Notices.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace model {

class ButtonDialogOpener;
class ButtonLibraryDialogOpener;
class DialogOpener;
class Document45Reader;
class DocumentDialogOpener;
class ModelEditorServices;
class PresentationDialogOpener;
class SlideDialogOpener;
class SlideObject;
class classFrxDocument;
class classMxWindow;

namespace modOvdConversion {
class ConversionStatus;
} // namespace modOvdConversion

// Marks a family of dialogs that a program has none of on purpose.
struct NoServiceTag
{
};
inline constexpr NoServiceTag NoService{};

// One family of dialogs as a program states it at start-up: the opener it
// installs, or NoService where it has none of those dialogs (ShowDialog is
// then an empty operation). A slot left unstated is a forgotten one, which
// StartProgram refuses where dialogs are enabled.
template<typename Opener>
class DialogService
{
public:
    DialogService() = default;
    template<typename Implementation>
        requires std::is_convertible_v<Implementation*, Opener*>
    DialogService(std::shared_ptr<Implementation> opener)
        : m_opener(std::move(opener)), m_stated(m_opener != nullptr)
    {
    }
    DialogService(NoServiceTag) : m_stated(true) {}

    Opener* get() const { return m_opener.get(); }
    bool Stated() const { return m_stated; }

private:
    std::shared_ptr<Opener> m_opener;
    bool m_stated = false;
};

// Everything through which the model calls the program that runs it,
// installed once by StartProgram.
struct ModelServices
{
    // The property dialogs that ShowDialog opens. Where the program's variant
    // disables dialogs (player, package builder) they are never opened and
    // may stay unstated; elsewhere each family is an opener or NoService.
    DialogService<DialogOpener> dialogs;                          // attribute records, links, node
    DialogService<ButtonDialogOpener> buttonDialogs;              // button and text-field styles
    DialogService<DocumentDialogOpener> documentDialogs;          // document properties, movie window
    DialogService<SlideDialogOpener> slideDialogs;                // the slide-show program's objects
    DialogService<ButtonLibraryDialogOpener> buttonLibraryDialog; // the button library
    // The presentation settings: only the slide-show program has them, so
    // every other program has none without stating it.
    DialogService<PresentationDialogOpener> presentationDialogs = NoService;

    // The editor's node command and the link descriptions; null: none.
    std::shared_ptr<ModelEditorServices> editor;
    // The edit box a text field places over its frame (MxTextFieldBoxes()
    // where the control library is linked); empty: text fields get no box.
    TextFieldBoxAdapter textFieldBoxes;
    // The main window's status panel while an older document is converted;
    // null: nothing is shown.
    std::shared_ptr<modOvdConversion::ConversionStatus> conversionStatus;
    // Makes the form documents of database windows; empty: none.
    std::function<std::shared_ptr<classFrxDocument>()> formDocuments;
    // How the program places and plays movements.
    MovementVariant movement;
    // Where the prompting members (a document's Load and Save,
    // CheckPassword, the property dialogs' remarks) put what their results
    // tell and ask their questions: the program's message boxes
    // (common/Notices.h) unless a program or a test puts another.
    std::shared_ptr<common::NoticePresenter> notices = common::MessageBoxes();

    // What the model has of its own unless a program (a test) puts another
    // in its place. Empty or null: the model's own.
    std::shared_ptr<Document45Reader> document45; // version-4.5 documents
    std::function<bool(const QString& path, std::vector<std::shared_ptr<SlideObject>>& objects)>
        olderSlides;                                                        // version-2.0 slides
    std::function<std::shared_ptr<classMxWindow>(qint32 winType)> windowKinds; // the eight window kinds

    // The services of a program that has none of the model's dialogs, every
    // family stated as NoService, and nothing else.
    static ModelServices WithoutDialogs();
};

// What the model keeps for the running program beside its services.
struct ModelState
{
    // What the last conversion of an older document could not carry over.
    QStringList conversionReport;
};

// The model's part of a program's context, stored there by type.
struct ModelProgram
{
    ModelServices services;
    ModelState state;
};

// The model's services and state of the running program. A program started
// without them stops here with a message saying so.
const ModelServices& Services();
ModelState& State();

// Starts a program that shows documents: creates its context with the
// variant and both sets of services and installs it. Where the variant
// enables dialogs, a family of dialogs left unstated stops the program here,
// with the names of every one missing, instead of making the first click on
// it an empty operation.
common::AppContext& StartProgram(common::AppContext::Variant variant, common::ProgramServices program,
                                 ModelServices services);

} // namespace model
