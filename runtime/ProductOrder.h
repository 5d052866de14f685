#pragma once

#include "common/Notices.h"

#include <QString>

namespace runtime {

// What the links ask of the product order (classProdOrder). The database
// forms install theirs (RuntimeServices::productOrder); a program without
// them gets NullProductOrder, which has no catalogue and says that orders are
// not available. The dialogs give back what the user is to read when they
// cannot be shown, and the link that asked shows it.
class ProductOrder
{
public:
    virtual ~ProductOrder() = default;

    // Unloads the order summary, which discards the order; entering and
    // leaving play mode call it. Nothing to do without a catalogue.
    virtual void HideOrder() {}
    // Reads the companies and the products of the current language.
    virtual void LoadDatabase() = 0;
    // The order summary: modal, or beside the stage; savePosition keeps its
    // place.
    virtual common::Notice ShowOrderDialog(bool modal, bool savePosition) = 0;
    virtual common::Notice ShowPrintDialog() = 0;
    virtual common::Notice ShowProductDialog(const QString& company, const QString& product,
                                             const QString& subCode) = 0;
    // The one-line description of a product for the editor's captions; ""
    // when there is no such product (always, without a catalogue).
    virtual QString GetProductDescr(const QString&, const QString&, const QString&) { return QString(); }
};

class NullProductOrder : public ProductOrder
{
public:
    static QString UnavailableText();

    void LoadDatabase() override {}
    // Each dialog gives the information UnavailableText.
    common::Notice ShowOrderDialog(bool, bool) override;
    common::Notice ShowPrintDialog() override;
    common::Notice ShowProductDialog(const QString&, const QString&, const QString&) override;

private:
    static common::Notice Unavailable();
};

} // namespace runtime
