/*
 * Checks the translations from two sides: what screens and message boxes show after a language
 * switch, and whether the catalogue covers the texts in the sources. For the second, lupdate
 * writes a fresh list of messages, and leTs() reads both that list and the kept .ts files. The two
 * are paired by context, source text and comment, and the embedded .qm is then asked for the same
 * text. A .ts edited without its .qm being rebuilt is therefore noticed. BALANCAO_SOURCE_DIR must
 * point to the source tree.
 */
#include "C_DetailGrid5.h"
#include "C_EntryGrid5.h"
#include "C_Form5.h"
#include "U_Erro.h"
#include "U_Mensagem.h"

#include <QAction>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Installs the module's translation of a language ("" for Portuguese) as the dispatcher does.
class Idioma
{
public:
    // With an empty code nothing is installed and loaded stays true, so the Portuguese case passes
    // the same assertion as the others.
    explicit Idioma(const QString &code)
    {
        if (code.isEmpty())
            return;
        m_translator = std::make_unique<QTranslator>();
        loaded = m_translator->load(QStringLiteral(":/i18n/balancao_") + code + QStringLiteral(".qm"));
        QCoreApplication::installTranslator(m_translator.get());
        // Widgets get the language change as a posted event. No event loop runs here, so it is
        // delivered at once; otherwise the texts would be compared while still in the old
        // language.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }
    ~Idioma()
    {
        if (m_translator) {
            // The translator is taken out while it still exists, and the event is delivered again
            // so that open screens go back to Portuguese before the next language is installed.
            QCoreApplication::removeTranslator(m_translator.get());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        }
    }
    bool loaded = true;

private:
    // The application does not take ownership of an installed translator, so it is kept here for
    // as long as it is in use. Null means there is nothing to undo.
    std::unique_ptr<QTranslator> m_translator;
};

} // namespace

TEST(Translations, ScreensAndBoxesInTheThreeLanguages)
{
    struct Case
    {
        const char *code;
        QStringList entryGrid; // B_Novo, B_Altera, B_Exclui, B_Localiza, B_Filtro, B_Print, B_Sair, Sair1
        QStringList detail; // IDS_0, IDS_1, B_Novo, B_Grava, Adiciona1, Modifica1, Exclui1, B_Sair
        QStringList boxes; // yes, no, cancel, caption of confirmation, error, information, warning
        QString listagem;
    };
    // The Portuguese row holds the source texts themselves, shown when no translator is installed.
    // The space that ends "Listagem " is part of the lookup key and has to stay.
    const Case cases[] = {
        {"",
         {"&Novo", "&Altera", "&Exclui", "&Localiza", "&Filtro", "&Imprime", "&Sair", "&Sair"},
         {"Deseja excluir registro?",
          "Dados alterados. Deseja gravar o registro?",
          "&Novo",
          "&Grava",
          "&Adiciona",
          "&Modifica",
          "&Exclui",
          "&Sair"},
         {"&Sim", "&Não", "Cancela", "Confirmação", "Erro", "Informação", "Advertência"},
         "Listagem "},
        {"es",
         {"&Nuevo", "&Editar", "&Borrar", "&Recargar", "&Filtro", "&Imprimir", "&Salir", "&Salir"},
         {"¿Desea borrar el registro?",
          "Datos modificados. ¿Desea grabar el registro?",
          "&Nuevo",
          "&Grabar",
          "&Añadir",
          "&Modificar",
          "&Borrar",
          "&Salir"},
         {"&Sí", "&No", "Cancelar", "Confirmación", "Error", "Información", "Advertencia"},
         "Listado "},
        {"en",
         {"&New", "&Edit", "&Delete", "&Reload", "&Filter", "&Print", "E&xit", "E&xit"},
         {"Delete the record?",
          "Data changed. Save the record?",
          "&New",
          "&Save",
          "&Add",
          "&Modify",
          "&Delete",
          "E&xit"},
         {"&Yes", "&No", "Cancel", "Confirm", "Error", "Information", "Warning"},
         "Report "},
    };
    // Screens created before the switch follow it.
    TF_EntryGrid5 lista;
    TF_DetailGrid5 detalhe;
    for (const Case &c : cases) {
        // Lives for one pass only: its destructor removes the language before the next one is
        // installed, so translators never pile up.
        Idioma idioma(QString::fromLatin1(c.code));
        ASSERT_TRUE(idioma.loaded) << c.code;
        EXPECT_EQ((QStringList {lista.B_Novo->text(),
                                lista.B_Altera->text(),
                                lista.B_Exclui->text(),
                                lista.B_Localiza->text(),
                                lista.B_Filtro->text(),
                                lista.B_Print->text(),
                                lista.B_Sair->text(),
                                lista.Sair1->text()}),
                  c.entryGrid)
            << c.code;
        // IDS_0(), IDS_1() and the box texts below are static calls made anew in each pass, while
        // the buttons must have been given new texts by the language change.
        EXPECT_EQ((QStringList {TF_DetailGrid5::IDS_0(),
                                TF_DetailGrid5::IDS_1(),
                                detalhe.B_Novo->text(),
                                detalhe.B_Grava->text(),
                                detalhe.Adiciona1->text(),
                                detalhe.Modifica1->text(),
                                detalhe.Exclui1->text(),
                                detalhe.B_Sair->text()}),
                  c.detail)
            << c.code;
        EXPECT_EQ((QStringList {TMensagemTextos::yes(),
                                TMensagemTextos::no(),
                                TMensagemTextos::cancel(),
                                TMensagemTextos::caption(mtConfirmation),
                                TMensagemTextos::caption(mtError),
                                TMensagemTextos::caption(mtInformation),
                                TMensagemTextos::caption(mtWarning)}),
                  c.boxes)
            << c.code;
        // With no translator, translate() returns the source text, which is what the Portuguese
        // row expects.
        EXPECT_EQ(QCoreApplication::translate("TF_EntryGrid5", "Listagem "), c.listagem) << c.code;
        // The scripted boxes must exist before Confirma asks, so that its box is recorded. Index 3
        // of c.boxes is the confirmation caption, "Confirm" in English.
        TScriptedMessages boxes;
        Confirma(QStringLiteral("?"));
        EXPECT_EQ(boxes.boxes().first().caption, c.boxes.at(3)) << c.code;
    }
    // The last pass was English; its end must have brought the Portuguese text back.
    EXPECT_EQ(lista.B_Novo->text(), QStringLiteral("&Novo"));
}

namespace {

struct Mensagem
{
    QString contexto, fonte, comentario;
    QStringList traducoes; // one, or each plural form
    bool inacabada = false, obsoleta = false;
    // The null character cannot occur in XML text, so it keeps the parts apart: context "ab" with
    // source "c" and context "a" with source "bc" get different keys.
    QString chave() const { return contexto + QChar(0) + fonte + QChar(0) + comentario; }
};

// Fills one message from its child elements and stores it at its end tag. A file that cannot be
// opened fails the test and gives an empty list; a parse error fails it too, but the messages read
// so far are returned.
QList<Mensagem> leTs(const QString &arquivo)
{
    QList<Mensagem> out;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << arquivo.toStdString();
        return out;
    }
    QXmlStreamReader x(&f);
    QString contexto;
    Mensagem m;
    bool plural = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            const auto n = x.name();
            if (n == QLatin1String("message")) {
                // Starting afresh keeps a comment or translation of the previous message from
                // leaking into this one. The context is carried over, as its name comes once,
                // ahead of its messages.
                m = Mensagem {contexto, {}, {}, {}};
                plural = x.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
            } else if (n == QLatin1String("name"))
                contexto = x.readElementText();
            else if (n == QLatin1String("source"))
                m.fonte = x.readElementText();
            else if (n == QLatin1String("comment"))
                m.comentario = x.readElementText();
            else if (n == QLatin1String("translation")) {
                // Attributes belong to the start tag, so the type is read before readElementText
                // moves the reader to the end tag.
                const auto tipo = x.attributes().value(QLatin1String("type"));
                m.inacabada = tipo == QLatin1String("unfinished");
                m.obsoleta = tipo == QLatin1String("vanished") || tipo == QLatin1String("obsolete");
                // A plural translation holds numerusform elements, and readElementText reports an
                // error on child elements. It is left alone here, and the loop collects each form
                // when it gets there.
                if (!plural)
                    m.traducoes << x.readElementText();
            } else if (n == QLatin1String("numerusform"))
                m.traducoes << x.readElementText();
        } else if (x.isEndElement() && x.name() == QLatin1String("message")) {
            out << m;
        }
    }
    if (x.hasError())
        ADD_FAILURE() << arquivo.toStdString() << ": " << x.errorString().toStdString();
    return out;
}

QString arquivoTs(const char *code)
{
    return qEnvironmentVariable("BALANCAO_SOURCE_DIR") + QStringLiteral("/translations/balancao_")
        + QString::fromLatin1(code) + QStringLiteral(".ts");
}

// %1..%99 and %n, in order of appearance and sorted: a translation may move them, not lose or add one.
QStringList marcadores(const QString &texto)
{
    // The digits are taken greedily, so %10 is one marker and not %1 followed by a zero.
    static const QRegularExpression re(QStringLiteral("%(\\d+|n)"));
    QStringList out;
    for (auto it = re.globalMatch(texto); it.hasNext();)
        out << it.next().captured(0);
    // Sorted, "%2 de %1" and "%1 of %2" both give %1, %2. Repeats are kept, so a text with %1
    // twice does not match one with it once.
    out.sort();
    return out;
}

} // namespace

// Every message of every context, as lupdate finds them in the sources, has its Spanish and English,
// finished, with the same placeholders, and the embedded catalogue gives exactly that translation.
TEST(Translations, EveryTextOfTheSharedScreensIsTranslated)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The file does not exist yet, so lupdate has no older messages to merge and lists just what
    // the sources hold now.
    const QString novo = dir.filePath(QStringLiteral("fontes.ts"));
    QProcess lupdate;
    // Merged, so that readAll() below shows the error output too when lupdate fails.
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(BALANCAO_LUPDATE),
                  {QStringLiteral("-silent"),
                   QStringLiteral("-locations"),
                   QStringLiteral("none"),
                   qEnvironmentVariable("BALANCAO_SOURCE_DIR") + QStringLiteral("/src"),
                   qEnvironmentVariable("BALANCAO_SOURCE_DIR") + QStringLiteral("/tools/host"),
                   QStringLiteral("-ts"),
                   novo});
    ASSERT_TRUE(lupdate.waitForFinished(120000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAll().toStdString();
    const QList<Mensagem> fontes = leTs(novo);
    // A nearly empty list would let the loops below pass with hardly anything compared.
    ASSERT_GT(fontes.size(), 100) << "lupdate found the module's texts";

    for (const char *code : {"es", "en"}) {
        // Loaded but not installed: it is asked directly, so no other translator can answer and no
        // screen changes language.
        QTranslator t;
        ASSERT_TRUE(t.load(QStringLiteral(":/i18n/balancao_") + QString::fromLatin1(code) + QStringLiteral(".qm")));
        QHash<QString, Mensagem> ts;
        // Obsolete entries are left out, so a text that is in use again but still marked that way
        // counts as missing.
        for (const Mensagem &m : leTs(arquivoTs(code)))
            if (!m.obsoleta)
                ts.insert(m.chave(), m);
        for (const Mensagem &f : fontes) {
            const std::string onde =
                std::string(code) + " " + f.contexto.toStdString() + ": \"" + f.fonte.toStdString() + "\"";
            auto it = ts.constFind(f.chave());
            if (it == ts.constEnd()) {
                ADD_FAILURE() << onde << " is missing from the translation file";
                // Without an entry the iterator points past the end and must not be read.
                continue;
            }
            const Mensagem &m = *it;
            EXPECT_FALSE(m.inacabada) << onde << " is unfinished";
            // A null QString equals an empty one, so a single empty plural form is enough to fail.
            EXPECT_FALSE(m.traducoes.isEmpty() || m.traducoes.contains(QString())) << onde << " has no translation";
            for (const QString &tr : m.traducoes) {
                EXPECT_EQ(marcadores(tr), marcadores(m.fonte)) << onde << " -> \"" << tr.toStdString() << "\"";
            }
            // Plural forms need a count to choose between them, so only single texts are looked
            // up. Unfinished ones have been reported above.
            if (m.traducoes.size() == 1 && !m.inacabada) {
                // No comment is passed as nullptr, the form translate() takes for a text without
                // disambiguation. The temporary byte arrays live until the call is over, which
                // keeps their constData() valid.
                EXPECT_EQ(t.translate(m.contexto.toUtf8().constData(),
                                      m.fonte.toUtf8().constData(),
                                      m.comentario.isEmpty() ? nullptr : m.comentario.toUtf8().constData()),
                          m.traducoes.first())
                    << onde << " differs in the embedded catalogue";
            }
        }
    }
}
