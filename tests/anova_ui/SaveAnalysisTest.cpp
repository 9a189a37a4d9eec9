// "Salvar análise…": an analysis run through the dialogs, saved as an analysis file and run again
// by kolpex-batch, gives the same report byte for byte; contrasts typed while it ran go into the
// file.

#include "AnovaUiTestSupport.h"

#include "anova/AnalysisFileNames.h"
#include "anova/ui/AnalysisFileWriter.h"
#include "anova/ui/TForm_Anova1.h"
#include "anova/ui/TForm_Op_VA.h"
#include "anova/ui/TForm_Opcao.h"
#include "anova/ui/TForm_Reg_OP_Fv.h"
#include "anova/ui/TForm_Sel_Transf.h"
#include "anova/ui/TForm_VarToAnal.h"
#include "anova/ui/TForm_Var_Camp.h"
#include "anova/ui/TForm_modelo.h"
#include "anova_followup/FollowUpDispatcher.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

using namespace kolpex;
namespace msg = kolpex::anova_msg;

namespace {

// The dialogs' pieces as the "&Anava" command builds them, the contrasts typed recorded.
struct RecordingBench {
    ScriptedInteraction ui;
    ContrastRecorder recorder{ui};
    AnalysisState state;
    CurrentTable table;
    QWidget owner;
    AnavaChain chain{&owner, recorder, state, table};
    TFormNotaRich report{ui};
    TFormNotaRich startup{ui};
    RecordingBench() {
        ui.setAnswer(msg::kAbandonAnalysisQuestion, Answer::Ok);
        ui.setAnswer(msg::kAbandonQuestion, Answer::Ok);
    }
};

int indexOf(const std::string_view* names, std::size_t count, const QString& name) {
    const auto* found = std::find(names, names + count, name.toStdString());
    return static_cast<int>(found - names);
}

// The clicks and keys a person makes in the dialogs to ask for the analysis the file describes.
void scriptFromAnalysisFile(ModalScript& script, RecordingBench& b, const QJsonObject& file) {
    QStringList lines;
    for (const auto& line : file[QStringLiteral("model")].toArray())
        lines << line.toString();
    script.then<TForm_modelo>([lines](TForm_modelo& d) {
        d.Bt_Abrir->click();
        for (const QString& line : lines) {
            d.Edit_FV->setText(line);
            QTest::keyClick(d.Edit_FV, Qt::Key_Return);
        }
        d.Bt_fim->click();
    });

    const QJsonObject options = file[QStringLiteral("options")].toObject();
    std::vector<std::vector<int>> regressions;
    for (const QString& line : lines) {
        for (const auto& slotValue : options[line].toArray()) {
            const QJsonObject slot = slotValue.toObject();
            const bool complex = slot.contains(QStringLiteral("complex_variance"));
            script.then<TForm_Anova1>([&b, line, complex](TForm_Anova1& d) {
                b.ui.setAnswer(msg::kComplexVarianceQuestion, complex ? Answer::Yes : Answer::No);
                afterStep(&d, [&d, line] { clickItem(d.LB_Anova, line); });
            });
            if (complex) {
                const QJsonObject cv = slot[QStringLiteral("complex_variance")].toObject();
                script.then<TForm_Var_Camp>([cv](TForm_Var_Camp& v) {
                    v.Edit_QMEa->setText(QString::number(cv[QStringLiteral("qmea")].toInt()));
                    v.Edit_QMEb->setText(QString::number(cv[QStringLiteral("qmeb")].toInt()));
                    v.Edit_b->setText(QString::number(cv[QStringLiteral("b")].toInt()));
                    v.Edit_k->setText(QString::number(cv[QStringLiteral("k")].toInt()));
                    v.Bt_OkClick();
                });
            }
            const int test = indexOf(kAnalysisFileTestNames.data(), kAnalysisFileTestNames.size(),
                                     slot[QStringLiteral("test")].toString());
            script.then<TForm_Opcao>([slot, test](TForm_Opcao& d) {
                if (slot.contains(QStringLiteral("breakdown")))
                    clickItem(d.LB_Fatores, slot[QStringLiteral("breakdown")].toString());
                d.Edit_Nivel->setText(QString::number(slot[QStringLiteral("alpha")].toDouble()));
                d.RB_Teste[static_cast<std::size_t>(test)]->click();
                d.Bt_Ok->click();
            });
            if (slot.contains(QStringLiteral("terms"))) {
                std::vector<int> codes;
                for (const auto& t : slot[QStringLiteral("terms")].toArray())
                    codes.push_back(t.toInt());
                regressions.push_back(codes);
            }
        }
    }
    script.then<TForm_Anova1>([](TForm_Anova1& d) { d.Bt_Ok->click(); });
    for (const std::vector<int>& codes : regressions)
        script.then<TForm_Reg_OP_Fv>([codes](TForm_Reg_OP_Fv& d) {
            for (int code : codes)
                d.CB_Regressor[static_cast<std::size_t>(code - 1)]->setChecked(true);
            d.Bt_Ok->click();
        });

    const QJsonArray responses = file[QStringLiteral("responses")].toArray();
    script.then<TForm_VarToAnal>([responses](TForm_VarToAnal& d) {
        for (const auto& r : responses)
            clickItem(d.LB_Arquivo, r.toObject()[QStringLiteral("name")].toString());
        d.Bt_Finalizar->click();
    });
    for (const auto& r : responses) {
        const QString name = r.toObject()[QStringLiteral("name")].toString();
        for (const auto& t : r.toObject()[QStringLiteral("transformations")].toArray()) {
            const int code = 1 + indexOf(kAnalysisFileTransformationNames.data(),
                                         kAnalysisFileTransformationNames.size(), t.toString());
            script.then<TForm_Sel_Transf>([name](TForm_Sel_Transf& d) {
                afterStep(&d, [&d, name] { clickItem(d.LB_Variaveis, name); });
            });
            script.then<TForm_Op_VA>([code](TForm_Op_VA& d) {
                d.RB_Transf[static_cast<std::size_t>(code)]->click();
                d.Bt_Ok->click();
            });
        }
    }
    script.then<TForm_Sel_Transf>([](TForm_Sel_Transf& d) { d.Bt_Finalizar->click(); });
}

QJsonObject readJson(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

// kolpex-batch's report for an analysis file, as it prints it; a run that did not succeed gives its
// status and messages instead, so that it never compares equal to a report.
QByteArray batchReport(const QString& analysisFile) {
    QProcess batch;
    batch.start(QStringLiteral(KOLPEX_BATCH_EXE), {analysisFile});
    if (!batch.waitForFinished(120000))
        return "kolpex-batch did not finish";
    if (batch.exitStatus() != QProcess::NormalExit || batch.exitCode() != 0)
        return "kolpex-batch exit " + QByteArray::number(batch.exitCode()) + ": " +
               batch.readAllStandardError();
    return batch.readAllStandardOutput();
}

} // namespace

class SaveAnalysisTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every example design (one-way, blocks, factorial with a transformation, nested, split plot
    // with complex variance and regression on levels) typed into the dialogs, then saved: the file
    // asks for what the example's own file asks, and kolpex-batch running it writes the window's
    // report byte for byte.
    void savedAnalysisRerunsIdentically_data() {
        QTest::addColumn<QString>("example");
        for (const char* name : {"dic", "dbc", "fatorial", "hierarquico", "parcelas_subdivididas"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void savedAnalysisRerunsIdentically() {
        QFETCH(QString, example);
        copyExample(example + QStringLiteral(".db"));
        const QJsonObject original = readJson(QStringLiteral(KOLPEX_SOURCE_DIR "/examples/anova/") + example +
                                              QStringLiteral(".json"));
        QVERIFY(!original.isEmpty());

        RecordingBench b;
        b.ui.queueText((example + QStringLiteral(".db")).toStdString());
        ModalScript script;
        scriptFromAnalysisFile(script, b, original);
        script.start();
        QVERIFY(b.chain.run(b.report, b.startup, MakeFollowUpRunner()));
        QVERIFY(script.finished());

        const SavedAnalysis saved = anavaAnalysisFile(b.state, b.recorder.sessions());
        QVERIFY(!saved.contrastsDiffered);
        QJsonObject reread = QJsonDocument::fromJson(saved.text).object();
        // The examples write their levels as numbers; the saved file keeps the typed text.
        QJsonObject options = reread[QStringLiteral("options")].toObject();
        for (const QString& line : options.keys()) {
            QJsonArray slots = options[line].toArray();
            for (auto&& slotRef : slots) {
                QJsonObject slot = slotRef.toObject();
                slot[QStringLiteral("alpha")] = slot[QStringLiteral("alpha")].toString().toDouble();
                slotRef = slot;
            }
            options[line] = slots;
        }
        if (!options.isEmpty())
            reread[QStringLiteral("options")] = options;
        QCOMPARE(reread, original);

        const QString path = example + QStringLiteral("_salva.json");
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(saved.text);
        out.close();
        QCOMPARE(QString::fromUtf8(batchReport(path)), QString::fromStdString(b.report.document().text()));
    }

    // Contrasts typed in the contrast window are saved with their option, each list as typed; a
    // list that was refused, also the last one (the window closed on it), did nothing and is not
    // saved. The file runs to the same report. When a second response gets other contrasts, the
    // file keeps the first and the save says so.
    void typedContrastsAreSaved() {
        copyExample(QStringLiteral("dic.db"));
        const QJsonObject request{
            {QStringLiteral("model"), QJsonArray{QStringLiteral("GRUPO")}},
            {QStringLiteral("options"),
             QJsonObject{{QStringLiteral("GRUPO"),
                          QJsonArray{QJsonObject{{QStringLiteral("test"), QStringLiteral("contrasts")},
                                                 {QStringLiteral("alpha"), 0.05}}}}}},
            {QStringLiteral("responses"),
             QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("PESO")}},
                        QJsonObject{{QStringLiteral("name"), QStringLiteral("PESO")},
                                    {QStringLiteral("transformations"), QJsonArray{QStringLiteral("ln")}}}}}};
        for (const bool sameBothTimes : {true, false}) {
            RecordingBench b;
            b.ui.queueText("dic.db");
            // Untransformed PESO: a list refused (it does not sum to zero), two contrasts (one with
            // decimal commas), then a refused last list.
            b.ui.queueContrast({{"1", "1"}, false});
            b.ui.queueContrast({{"1", "-1"}, false});
            b.ui.queueContrast({{"0,5", "0,5", "-1"}, false});
            b.ui.queueContrast({{"5", "5"}, true});
            // ln(PESO): the same lists, or one other contrast.
            if (sameBothTimes) {
                b.ui.queueContrast({{"1", "1"}, false});
                b.ui.queueContrast({{"1", "-1"}, false});
                b.ui.queueContrast({{"0,5", "0,5", "-1"}, false});
                b.ui.queueContrast({{"5", "5"}, true});
            } else {
                b.ui.queueContrast({{"0", "1", "-1"}, true});
            }
            ModalScript script;
            QJsonObject oneResponse = request;
            oneResponse[QStringLiteral("responses")] = QJsonArray{request[QStringLiteral("responses")][1]};
            scriptFromAnalysisFile(script, b, oneResponse);
            script.start();
            QVERIFY(b.chain.run(b.report, b.startup, MakeFollowUpRunner()));
            QVERIFY(script.finished());

            const SavedAnalysis saved = anavaAnalysisFile(b.state, b.recorder.sessions());
            QCOMPARE(saved.contrastsDiffered, !sameBothTimes);
            const QJsonObject reread = QJsonDocument::fromJson(saved.text).object();
            const QJsonArray expected{
                QJsonArray{QStringLiteral("1"), QStringLiteral("-1")},
                QJsonArray{QStringLiteral("0,5"), QStringLiteral("0,5"), QStringLiteral("-1")}};
            QCOMPARE(
                reread[QStringLiteral("options")][QStringLiteral("GRUPO")][0][QStringLiteral("contrasts")]
                    .toArray(),
                expected);
            if (sameBothTimes) {
                QFile out(QStringLiteral("contrastes_salva.json"));
                QVERIFY(out.open(QIODevice::WriteOnly));
                out.write(saved.text);
                out.close();
                QCOMPARE(QString::fromUtf8(batchReport(out.fileName())),
                         QString::fromStdString(b.report.document().text()));
            }
        }
    }
};

int runSaveAnalysisTest(int argc, char** argv) {
    SaveAnalysisTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "SaveAnalysisTest.moc"
