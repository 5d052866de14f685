#pragma once

// A program with a catalogue in the document's folder, an installation
// folder for the order files, the order number in "brevano.ini", a fixed
// day and a script of the dialogs to come.
#include "DbFormsTestSupport.h"

#include "dbforms/classProdOrder.h"

#include "common/AppContext.h"
#include "common/classAppEnvirom.h"
#include "common/classCountry.h"
#include "model/classOvdDocument.h"
#include "platform/core/Ansi.h"
#include "platform/core/HostPaths.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompt.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <deque>
#include <functional>

namespace ordertest {

// Lines in Windows-1252 with CR LF, as the catalogue files come.
inline QByteArray Lines(std::initializer_list<const char*> lines)
{
    QByteArray bytes;
    for (const char* line : lines)
        bytes += QByteArray(line) + "\r\n";
    return bytes;
}

// code;name;address 1;address 2;further item;bank;account;branch code;bank code
inline const QByteArray kCompanies = Lines({
    "AZ1;Societ\xE0 Rossi;Via Roma 1;00100 Roma;RM;Banca d'Italia;123456;03002;01005",
    "AZ2;Bianchi & C.;Corso Po 2;10100 Torino;TO;Banca Sella;654321;30600;03268",
    "AZ3;Omaggi Srl;Via Lunga 3;20100 Milano;MI;Banca Uno;1;2;3",
});
// company;product;sub-code;description;price in lire. P10 is a code of two
// companies; the third company has only a free item.
inline const QByteArray kProducts = Lines({
    "AZ1;P10;;Caff\xE8 macinato;12000",
    "AZ1;P10;B;Caff\xE8 in grani;15000",
    "AZ2;P10;;Tazzina;3500",
    "AZ3;Z1;;Calendario;0",
});

class OrderTest : public ::testing::Test, public dbformstest::ProgramWithForms
{
protected:
    using Step = std::function<void(QDialog&)>;

    OrderTest()
        : ProgramWithForms(Kind::Player),
          order([this] { return Suite(QStringLiteral("doc")); }, [] { return QDate(1999, 5, 12); }),
          m_hook([this](QDialog& dialog) {
              ASSERT_FALSE(m_steps.empty()) << "unexpected dialog " << dialog.windowTitle().toStdString();
              Step step = std::move(m_steps.front());
              m_steps.pop_front();
              step(dialog);
          })
    {
        QDir().mkpath(Host(QStringLiteral("doc")));
        QDir().mkpath(Host(QStringLiteral("inst")));
        WriteIni(5);
        common::classAppEnvirom::CreateForProgram();
        common::App().Set(country);
        Write(QStringLiteral("doc/Aziende.txt"), kCompanies);
        Write(QStringLiteral("doc/prodotti[ing].TXT"), kProducts);
        country->setCurrent(2);
        order.LoadDatabase();
    }
    ~OrderTest() override { order.HideOrder(); }

    void WriteIni(int lastOrder)
    {
        QFile ini(QDir(platform::HostPath(platform::WindowsFolder())).filePath(QStringLiteral("brevano.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Brevano]\r\nInstallPath=" + platform::ToAnsi(Suite(QStringLiteral("inst")))
                  + "\r\n[Orvanto]\r\nLastOrder=" + QByteArray::number(lastOrder) + "\r\n");
    }
    // "LastOrder" as the INI file holds it now.
    QString StoredLastOrder() const
    {
        QFile ini(QDir(platform::HostPath(platform::WindowsFolder())).filePath(QStringLiteral("brevano.ini")));
        if (!ini.open(QIODevice::ReadOnly))
            return QString();
        for (const QByteArray& line : ini.readAll().split('\n')) {
            if (line.startsWith("LastOrder="))
                return QString::fromLatin1(line.mid(10).trimmed());
        }
        return QString();
    }

    // The next modal dialogs, in order.
    template <class F>
    void Then(F step)
    {
        m_steps.push_back([step](QDialog& dialog) { step(dialog); });
    }
    bool AllShown() const { return m_steps.empty(); }

    QString OrderFile(const QString& name) const { return QStringLiteral("inst/Ordini/") + name; }

    std::shared_ptr<common::classCountry> country = std::make_shared<common::classCountry>();
    dbforms::classProdOrder order;

private:
    std::deque<Step> m_steps;
    platform::ModalHook m_hook;
};

} // namespace ordertest
