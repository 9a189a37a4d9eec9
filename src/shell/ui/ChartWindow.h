#pragma once
// The window every chart of the program is shown in: the chart of a description, drawn with Qt
// Charts, and the presentation commands (series, colours, background, titles, fonts, legend, axes,
// point marks and labels, print, copy, save). Subsystems add their own controls under the chart.

#include "core/Chart.h"

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QList>

#include <functional>
#include <memory>

class QAbstractAxis;
class QAbstractSeries;
class QAction;
class QBoxLayout;
class QChart;
class QChartView;
class QMenu;
class QMenuBar;
class QPrinter;

namespace kolpex {

class Interaction;
class QtInteraction;

class ChartWindow : public QDialog {
    Q_OBJECT

public:
    // Questions and messages go to ui, or to message boxes over this window when none is given.
    explicit ChartWindow(Interaction* ui = nullptr, QWidget* parent = nullptr);
    ~ChartWindow() override;

    // Replaces what is drawn; the looks chosen in the window (fonts, gradient, legend place, label
    // angle) are kept.
    void setChart(const Chart& chart);
    const Chart& chart() const { return chart_; }

    QChart* Grafico;
    QChartView* View;
    QMenuBar* Menu;
    QMenu* MenuSeries;

    // The Qt series drawing description series i (a QBarSeries for bars).
    QAbstractSeries* drawnSeries(int i) const;
    // The point count series i is drawn with (bars count their bars).
    int drawnPointCount(int i) const;

    // The presentation commands without their dialogs.
    void setSeriesVisible(int i, bool visible);
    void setSeriesColor(int i, const QColor& color);
    void setBackgroundColor(const QColor& color);
    void setGradient(const QColor& from, const QColor& to);
    void setTitles(const QString& title, const QString& xTitle, const QString& yTitle);
    void setTitleFont(const QFont& font);
    void setAxisTitleFont(const QFont& font);
    void setAxisLabelFont(const QFont& font);
    void setLegendVisible(bool visible);
    void setLegendAlignment(Qt::Alignment alignment);
    void setAxesVisible(bool visible);
    void setXLabelAngle(int degrees);
    void setMarks(bool visible);
    void setPointLabels(bool visible);
    // Every how many point labels one is shown on the bottom axis (0: as many as fit).
    void setLabelSpacing(int every);
    // The left axis ticks every `interval` from 0 (0: a round step that fits).
    void setYTickInterval(double interval);
    // Saves as PNG, JPEG, BMP, SVG or PDF by the name's extension; false when it could not.
    bool saveTo(const QString& path);
    // Draws the chart on the printer's page.
    bool printTo(QPrinter& printer);

public Q_SLOTS:
    void SalvarComoClick();    // the Bitmap/Metafile question, then a file name
    void SalvarArquivoClick(); // one file dialog for PNG, SVG and PDF
    void CopiarClick();
    void ImprimirRetratoClick();
    void ImprimirPaisagemClick();

    // Where the window's own controls go, under the chart.
    QBoxLayout* controls() const { return controls_; }

protected:
    Interaction& interaction() const { return *ui_; }
    // A chart window opens a step down and right of the window the program opened before it.
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    // What is drawn with series s besides its points: each point's whisker and the text over it.
    QList<QAbstractSeries*> decorate(const ChartSeries& s, const std::function<double(double)>& along,
                                     QAbstractAxis* axisX, QAbstractAxis* axisY);
    void applyLooks();
    void buildMenus();
    void refreshSeriesMenu();
    void print(int orientation);
    void askColor(int series);
    void askTitles();
    void askFont(int which);
    void askLabelSpacing();

    Chart chart_;
    std::unique_ptr<QtInteraction> ownUi_;
    Interaction* ui_;
    QBoxLayout* controls_;
    QList<QAbstractSeries*> drawn_;
    QList<QList<QAbstractSeries*>> decorations_; // per series, hidden from the legend
    // Looks kept across redraws.
    bool gradient_ = false;
    QColor gradientFrom_, gradientTo_;
    std::unique_ptr<QFont> titleFont_, axisTitleFont_, axisLabelFont_;
    Qt::Alignment legendAlignment_ = Qt::AlignBottom;
    bool axesVisible_ = true;
    int labelAngle_ = 0;
    bool pointLabels_ = false;
    int labelSpacing_ = 0;
    double yTickInterval_ = 0;
    double xStep_ = 1, yStep_ = 1; // the round steps of the value axes' ticks
    QAction* legendAction_ = nullptr;
    QAction* marksAction_ = nullptr;
    bool placed_ = false;
};

} // namespace kolpex
