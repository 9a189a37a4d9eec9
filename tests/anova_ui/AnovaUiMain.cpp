#include <QApplication>
#include <QTest>

int runAnavaChainTest(int argc, char** argv);
int runAnovaDialogsTest(int argc, char** argv);
int runSaveAnalysisTest(int argc, char** argv);

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int failures = 0;
    failures += runAnavaChainTest(argc, argv);
    failures += runAnovaDialogsTest(argc, argv);
    failures += runSaveAnalysisTest(argc, argv);
    return failures;
}
