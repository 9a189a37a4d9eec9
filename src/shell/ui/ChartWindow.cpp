#include "shell/ui/ChartWindow.h"

#include "core/Interaction.h"
#include "shell/ui/QtInteraction.h"
#include "shell/ui/WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QColorDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLinearGradient>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPrintDialog>
#include <QPrinter>
#include <QScatterSeries>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSvgGenerator>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace kolpex {

namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

QColor toQt(const ChartColor& c) {
    return QColor(c.r, c.g, c.b);
}

ChartColor fromQt(const QColor& c) {
    return ChartColor{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                      static_cast<std::uint8_t>(c.blue())};
}

// A series of marks without their line.
bool isScatter(const ChartSeries& s) {
    return s.kind == SeriesKind::Line && !s.joined;
}

const ChartSeries* firstBars(const Chart& chart) {
    for (const ChartSeries& s : chart.series)
        if (s.kind == SeriesKind::Bars && s.points.size() > 0)
            return &s;
    return nullptr;
}

} // namespace

ChartWindow::ChartWindow(Interaction* ui, QWidget* parent) : QDialog(parent), ui_(ui) {
    if (!ui_) {
        ownUi_ = std::make_unique<QtInteraction>(this);
        ui_ = ownUi_.get();
    }
    Grafico = new QChart();
    Grafico->legend()->setAlignment(legendAlignment_);
    // The numbers on the axes and over the points are written as the user writes them ("2,5").
    Grafico->setLocale(QLocale());
    Grafico->setLocalizeNumbers(true);
    View = new QChartView(Grafico, this);
    View->setRenderHint(QPainter::Antialiasing);
    View->setMinimumSize(640, 400);
    Menu = new QMenuBar(this);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(Menu);
    layout->addWidget(View, 1);
    controls_ = new QVBoxLayout;
    layout->addLayout(controls_);
    buildMenus();
}

ChartWindow::~ChartWindow() = default;

void ChartWindow::buildMenus() {
    QMenu* file = Menu->addMenu(tr("&Arquivo"));
    connect(file->addAction(tr("Salvar como...")), &QAction::triggered, this, &ChartWindow::SalvarComoClick);
    connect(file->addAction(tr("Salvar como PNG, SVG ou PDF...")), &QAction::triggered, this,
            &ChartWindow::SalvarArquivoClick);
    connect(file->addAction(tr("Copiar")), &QAction::triggered, this, &ChartWindow::CopiarClick);
    file->addSeparator();
    connect(file->addAction(tr("Imprimir (retrato)...")), &QAction::triggered, this,
            &ChartWindow::ImprimirRetratoClick);
    connect(file->addAction(tr("Imprimir (paisagem)...")), &QAction::triggered, this,
            &ChartWindow::ImprimirPaisagemClick);

    MenuSeries = Menu->addMenu(tr("&Séries"));

    QMenu* colours = Menu->addMenu(tr("&Cores"));
    connect(colours->addAction(tr("Cor de fundo...")), &QAction::triggered, this, [this] {
        const QColor c = QColorDialog::getColor(toQt(chart_.background), this, tr("Cor de fundo"));
        if (c.isValid())
            setBackgroundColor(c);
    });
    connect(colours->addAction(tr("Fundo em gradiente...")), &QAction::triggered, this, [this] {
        const QColor from = QColorDialog::getColor(gradient_ ? gradientFrom_ : QColor(Qt::white), this,
                                                   QStringLiteral("Escolha a cor inicial do gradiente"));
        if (!from.isValid())
            return;
        const QColor to = QColorDialog::getColor(gradient_ ? gradientTo_ : QColor(Qt::lightGray), this,
                                                 QStringLiteral("Escolha a cor final do gradiente"));
        if (to.isValid())
            setGradient(from, to);
    });

    QMenu* texts = Menu->addMenu(tr("&Títulos"));
    connect(texts->addAction(tr("Títulos do gráfico e dos eixos...")), &QAction::triggered, this,
            &ChartWindow::askTitles);
    connect(texts->addAction(tr("Fonte do título...")), &QAction::triggered, this, [this] { askFont(0); });
    connect(texts->addAction(tr("Fonte dos títulos dos eixos...")), &QAction::triggered, this,
            [this] { askFont(1); });
    connect(texts->addAction(tr("Fonte dos rótulos dos eixos...")), &QAction::triggered, this,
            [this] { askFont(2); });

    QMenu* legend = Menu->addMenu(tr("&Legenda"));
    legendAction_ = legend->addAction(tr("Mostrar legenda"));
    legendAction_->setCheckable(true);
    legendAction_->setChecked(true);
    connect(legendAction_, &QAction::toggled, this, &ChartWindow::setLegendVisible);
    const std::pair<const char*, Qt::Alignment> places[] = {{"Acima", Qt::AlignTop},
                                                            {"Abaixo", Qt::AlignBottom},
                                                            {"À esquerda", Qt::AlignLeft},
                                                            {"À direita", Qt::AlignRight}};
    for (const auto& [name, alignment] : places) {
        const Qt::Alignment a = alignment;
        connect(legend->addAction(tr(name)), &QAction::triggered, this, [this, a] { setLegendAlignment(a); });
    }

    QMenu* axes = Menu->addMenu(tr("&Eixos"));
    QAction* axesOn = axes->addAction(tr("Mostrar eixos"));
    axesOn->setCheckable(true);
    axesOn->setChecked(true);
    connect(axesOn, &QAction::toggled, this, &ChartWindow::setAxesVisible);
    connect(axes->addAction(tr("Rotacionar rótulos de X")), &QAction::triggered, this,
            [this] { setXLabelAngle(labelAngle_ == 0 ? -90 : 0); });
    connect(axes->addAction(tr("Espaçamento dos rótulos...")), &QAction::triggered, this,
            &ChartWindow::askLabelSpacing);

    QMenu* points = Menu->addMenu(tr("&Pontos"));
    marksAction_ = points->addAction(tr("Marcas nos pontos"));
    marksAction_->setCheckable(true);
    connect(marksAction_, &QAction::toggled, this, &ChartWindow::setMarks);
    QAction* labels = points->addAction(tr("Valores nos pontos"));
    labels->setCheckable(true);
    connect(labels, &QAction::toggled, this, &ChartWindow::setPointLabels);
}

void ChartWindow::refreshSeriesMenu() {
    MenuSeries->clear();
    for (int i = 0; i < static_cast<int>(chart_.series.size()); ++i) {
        const QString name = q(chart_.series[i].name);
        QAction* shown = MenuSeries->addAction(name);
        shown->setCheckable(true);
        shown->setChecked(chart_.series[i].visible);
        connect(shown, &QAction::toggled, this, [this, i](bool on) { setSeriesVisible(i, on); });
    }
    MenuSeries->addSeparator();
    for (int i = 0; i < static_cast<int>(chart_.series.size()); ++i)
        connect(MenuSeries->addAction(tr("Cor de %1...").arg(q(chart_.series[i].name))), &QAction::triggered,
                this, [this, i] { askColor(i); });
}

void ChartWindow::setChart(const Chart& chart) {
    chart_ = chart;
    rebuild();
    refreshSeriesMenu();
    // The menu's checks say what the new chart shows, without acting on it.
    const QSignalBlocker legendQuiet(legendAction_), marksQuiet(marksAction_);
    legendAction_->setChecked(chart_.legend);
    marksAction_->setChecked(std::any_of(chart_.series.begin(), chart_.series.end(),
                                         [](const ChartSeries& s) { return !isScatter(s) && s.marks; }));
}

QAbstractSeries* ChartWindow::drawnSeries(int i) const {
    return i >= 0 && i < drawn_.size() ? drawn_[i] : nullptr;
}

int ChartWindow::drawnPointCount(int i) const {
    QAbstractSeries* s = drawnSeries(i);
    if (auto* bars = qobject_cast<QBarSeries*>(s))
        return bars->barSets().isEmpty() ? 0 : bars->barSets().first()->count();
    if (auto* line = qobject_cast<QXYSeries*>(s))
        return line->count();
    if (auto* area = qobject_cast<QAreaSeries*>(s))
        return area->upperSeries()->count();
    return 0;
}

void ChartWindow::rebuild() {
    Grafico->removeAllSeries();
    for (QAbstractAxis* axis : Grafico->axes())
        Grafico->removeAxis(axis), delete axis;
    drawn_.clear();
    decorations_.clear();
    Grafico->setTitle(q(chart_.title));
    Grafico->legend()->setVisible(chart_.legend);

    // With bars the bottom axis is one category per bar; other series are placed along it by the
    // bars' x (evenly spaced), so a curve still falls where its x is.
    const ChartSeries* bars = firstBars(chart_);
    const Chart::Bounds b = chart_.bounds();
    QAbstractAxis* axisX = nullptr;
    double barX0 = 0, barDx = 1;
    const std::size_t labelCount = bars ? bars->points.size() : chart_.xLabels.size();
    const std::size_t every =
        labelSpacing_ > 0 ? static_cast<std::size_t>(labelSpacing_) : labelStep(labelCount, bars ? 30 : 10);
    if (bars) {
        barX0 = bars->points.front().x;
        if (bars->points.size() > 1)
            barDx = (bars->points.back().x - barX0) / static_cast<double>(bars->points.size() - 1);
        if (!(barDx > 0))
            barDx = 1;
        auto* categories = new QBarCategoryAxis(Grafico);
        QStringList names;
        for (std::size_t i = 0; i < bars->points.size(); ++i) {
            QString text = i < chart_.xLabels.size() ? q(chart_.xLabels[i].text).trimmed()
                                                     : QString::number(bars->points[i].x);
            // Hidden labels are blanks of different lengths: the axis wants every category distinct.
            if (i % every != 0)
                text = QString(static_cast<qsizetype>(i / every + 1), QLatin1Char(' '));
            while (names.contains(text))
                text += QLatin1Char(' ');
            names << text;
        }
        categories->append(names);
        axisX = categories;
    } else if (!chart_.xLabels.empty()) {
        auto* labelled = new QCategoryAxis(Grafico);
        labelled->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        labelled->setStartValue(std::min(b.x0, chart_.xLabels.front().x) - 1);
        QStringList used;
        for (std::size_t i = 0; i < chart_.xLabels.size(); i += every) {
            const QString text = q(chart_.xLabels[i].text).trimmed();
            if (used.contains(text))
                continue;
            used << text;
            labelled->append(text, chart_.xLabels[i].x);
        }
        labelled->setRange(b.x0, b.x1);
        axisX = labelled;
    } else {
        auto* values = new QValueAxis(Grafico);
        values->setRange(b.x0, b.x1);
        axisX = values;
    }
    axisX->setTitleText(q(chart_.xTitle));
    auto* axisY = new QValueAxis(Grafico);
    axisY->setTitleText(q(chart_.yTitle));
    // Room above the tallest point for the texts written over the points.
    const bool labelled = std::any_of(chart_.series.begin(), chart_.series.end(), [](const ChartSeries& s) {
        return s.visible && !s.pointLabels.empty();
    });
    const double top = labelled ? b.y1 + (b.y1 - b.y0) * 0.08 : b.y1;
    const double bottom = std::min(b.y0, 0.0);
    yStep_ = roundTickStep(top - bottom);
    const TickRange y = roundedOut(bottom, top, yStep_);
    axisY->setRange(y.lo, y.hi);
    xStep_ = roundTickStep(b.x1 - b.x0);
    Grafico->addAxis(axisX, Qt::AlignBottom);
    Grafico->addAxis(axisY, Qt::AlignLeft);

    auto along = [&](double x) { return bars ? (x - barX0) / barDx : x; };
    for (const ChartSeries& s : chart_.series) {
        QAbstractSeries* series = nullptr;
        if (s.kind == SeriesKind::Bars) {
            auto* set = new QBarSet(q(s.name));
            set->setColor(toQt(s.color));
            for (const ChartPointXY& p : s.points)
                *set << p.y;
            auto* barSeries = new QBarSeries(Grafico);
            barSeries->append(set);
            // A bar fills its category unless the chart makes bars narrower than their spacing.
            barSeries->setBarWidth(chart_.barWidth > 0 ? std::min(chart_.barWidth / barDx, 1.0) : 1.0);
            barSeries->setLabelsVisible(pointLabels_);
            series = barSeries;
        } else {
            QXYSeries* line = isScatter(s) ? static_cast<QXYSeries*>(new QScatterSeries(Grafico))
                                           : new QLineSeries(Grafico);
            QList<QPointF> points;
            points.reserve(static_cast<qsizetype>(s.points.size()));
            for (const ChartPointXY& p : s.points)
                points.append(QPointF(along(p.x), p.y));
            line->replace(points);
            line->setColor(toQt(s.color));
            line->setPointsVisible(s.marks);
            if (auto* scatter = qobject_cast<QScatterSeries*>(line))
                scatter->setMarkerSize(8);
            line->setPointLabelsFormat(QStringLiteral("@yPoint"));
            line->setPointLabelsVisible(pointLabels_);
            if (s.kind == SeriesKind::Area) {
                auto* area = new QAreaSeries(static_cast<QLineSeries*>(line));
                area->setColor(toQt(s.color));
                series = area;
            } else {
                series = line;
            }
        }
        series->setName(q(s.name));
        Grafico->addSeries(series);
        series->attachAxis(axisX);
        series->attachAxis(axisY);
        series->setVisible(s.visible);
        drawn_.append(series);
        decorations_.append(decorate(s, along, axisX, axisY));
    }
    applyLooks();
}

QList<QAbstractSeries*> ChartWindow::decorate(const ChartSeries& s,
                                              const std::function<double(double)>& along,
                                              QAbstractAxis* axisX, QAbstractAxis* axisY) {
    QList<QAbstractSeries*> made;
    auto add = [&](QXYSeries* part) {
        Grafico->addSeries(part);
        part->attachAxis(axisX);
        part->attachAxis(axisY);
        part->setVisible(s.visible);
        for (QLegendMarker* marker : Grafico->legend()->markers(part))
            marker->setVisible(false);
        made.append(part);
    };
    // A whisker is one polyline drawn as an I: top cap, stem, bottom cap.
    // Caps a sixth of a bar wide on the bar axis (one unit per bar), 2 % of the span on a value axis.
    const Chart::Bounds b = chart_.bounds();
    const double cap = firstBars(chart_) ? 0.08 : 0.02 * (b.x1 - b.x0);
    for (std::size_t i = 0; i < s.errors.size() && i < s.points.size(); ++i) {
        const double e = std::fabs(s.errors[i]);
        if (!std::isfinite(e) || e == 0 || !std::isfinite(s.points[i].y))
            continue;
        const double x = along(s.points[i].x), hi = s.points[i].y + e, lo = s.points[i].y - e;
        auto* whisker = new QLineSeries(Grafico);
        whisker->append({QPointF(x - cap, hi), QPointF(x + cap, hi), QPointF(x, hi), QPointF(x, lo),
                         QPointF(x - cap, lo), QPointF(x + cap, lo)});
        whisker->setPen(QPen(Qt::black, 1));
        add(whisker);
    }
    // A text over a point is the label of a lone point that draws nothing itself; a label format
    // without placeholders is written as it stands.
    for (std::size_t i = 0; i < s.pointLabels.size() && i < s.points.size(); ++i) {
        if (s.pointLabels[i].empty() || !std::isfinite(s.points[i].y))
            continue;
        const double e = i < s.errors.size() && std::isfinite(s.errors[i]) ? std::fabs(s.errors[i]) : 0;
        auto* label = new QScatterSeries(Grafico);
        label->append(along(s.points[i].x), s.points[i].y + e);
        label->setMarkerSize(0.1);
        label->setPen(Qt::NoPen);
        label->setBrush(Qt::NoBrush);
        label->setPointLabelsFormat(q(s.pointLabels[i]));
        label->setPointLabelsColor(Qt::black);
        label->setPointLabelsClipping(false);
        label->setPointLabelsVisible(true);
        add(label);
    }
    return made;
}

void ChartWindow::applyLooks() {
    if (gradient_) {
        QLinearGradient g(0, 0, 0, 1);
        g.setCoordinateMode(QGradient::ObjectBoundingMode);
        g.setColorAt(0, gradientFrom_);
        g.setColorAt(1, gradientTo_);
        Grafico->setBackgroundBrush(g);
    } else {
        Grafico->setBackgroundBrush(toQt(chart_.background));
    }
    if (titleFont_)
        Grafico->setTitleFont(*titleFont_);
    Grafico->legend()->setAlignment(legendAlignment_);
    for (QAbstractAxis* axis : Grafico->axes()) {
        axis->setVisible(axesVisible_);
        if (axisTitleFont_)
            axis->setTitleFont(*axisTitleFont_);
        if (axisLabelFont_)
            axis->setLabelsFont(*axisLabelFont_);
        if (axis->orientation() == Qt::Horizontal)
            axis->setLabelsAngle(labelAngle_);
        // Ticks on round multiples, each label with the decimals its step needs.
        if (auto* values = qobject_cast<QValueAxis*>(axis)) {
            const bool vertical = axis->orientation() == Qt::Vertical;
            const double step = vertical && yTickInterval_ > 0 ? yTickInterval_ : vertical ? yStep_ : xStep_;
            values->setTickType(QValueAxis::TicksDynamic);
            values->setTickAnchor(0);
            values->setTickInterval(step);
            values->setMinorTickCount(0);
            values->setLabelFormat(QStringLiteral("%.%1f").arg(tickDecimals(step)));
        }
    }
}

void ChartWindow::showEvent(QShowEvent* event) {
    if (!placed_) {
        placed_ = true;
        placeCascaded(this);
    }
    QDialog::showEvent(event);
}

void ChartWindow::setSeriesVisible(int i, bool visible) {
    if (i < 0 || i >= static_cast<int>(chart_.series.size()))
        return;
    chart_.series[i].visible = visible;
    drawn_[i]->setVisible(visible);
    for (QAbstractSeries* part : decorations_[i])
        part->setVisible(visible);
}

void ChartWindow::setSeriesColor(int i, const QColor& color) {
    if (i < 0 || i >= static_cast<int>(chart_.series.size()))
        return;
    chart_.series[i].color = fromQt(color);
    rebuild();
}

void ChartWindow::setBackgroundColor(const QColor& color) {
    chart_.background = fromQt(color);
    gradient_ = false;
    applyLooks();
}

void ChartWindow::setGradient(const QColor& from, const QColor& to) {
    gradient_ = true;
    gradientFrom_ = from;
    gradientTo_ = to;
    applyLooks();
}

void ChartWindow::setTitles(const QString& title, const QString& xTitle, const QString& yTitle) {
    chart_.title = title.toStdString();
    chart_.xTitle = xTitle.toStdString();
    chart_.yTitle = yTitle.toStdString();
    rebuild();
}

void ChartWindow::setTitleFont(const QFont& font) {
    titleFont_ = std::make_unique<QFont>(font);
    applyLooks();
}

void ChartWindow::setAxisTitleFont(const QFont& font) {
    axisTitleFont_ = std::make_unique<QFont>(font);
    applyLooks();
}

void ChartWindow::setAxisLabelFont(const QFont& font) {
    axisLabelFont_ = std::make_unique<QFont>(font);
    applyLooks();
}

void ChartWindow::setLegendVisible(bool visible) {
    chart_.legend = visible;
    Grafico->legend()->setVisible(visible);
}

void ChartWindow::setLegendAlignment(Qt::Alignment alignment) {
    legendAlignment_ = alignment;
    applyLooks();
}

void ChartWindow::setAxesVisible(bool visible) {
    axesVisible_ = visible;
    applyLooks();
}

void ChartWindow::setXLabelAngle(int degrees) {
    labelAngle_ = degrees;
    applyLooks();
}

void ChartWindow::setMarks(bool visible) {
    // A scatter is nothing but its marks: it keeps them.
    for (int i = 0; i < static_cast<int>(chart_.series.size()) && i < drawn_.size(); ++i) {
        ChartSeries& s = chart_.series[i];
        if (isScatter(s))
            continue;
        s.marks = visible;
        if (auto* line = qobject_cast<QXYSeries*>(drawn_[i]))
            line->setPointsVisible(visible);
    }
}

void ChartWindow::setPointLabels(bool visible) {
    pointLabels_ = visible;
    for (QAbstractSeries* s : drawn_) {
        if (auto* line = qobject_cast<QXYSeries*>(s))
            line->setPointLabelsVisible(visible);
        else if (auto* bars = qobject_cast<QBarSeries*>(s))
            bars->setLabelsVisible(visible);
    }
}

void ChartWindow::setYTickInterval(double interval) {
    yTickInterval_ = interval > 0 ? interval : 0;
    applyLooks();
}

void ChartWindow::setLabelSpacing(int every) {
    labelSpacing_ = std::max(every, 0);
    rebuild();
}

void ChartWindow::askColor(int i) {
    const QColor c = QColorDialog::getColor(toQt(chart_.series[i].color), this, q(chart_.series[i].name));
    if (c.isValid())
        setSeriesColor(i, c);
}

void ChartWindow::askTitles() {
    bool ok = false;
    const QString title = QInputDialog::getText(this, tr("Título"), tr("Título do gráfico:"),
                                                QLineEdit::Normal, q(chart_.title), &ok);
    if (!ok)
        return;
    const QString x = QInputDialog::getText(this, tr("Título"), tr("Título do eixo horizontal:"),
                                            QLineEdit::Normal, q(chart_.xTitle), &ok);
    if (!ok)
        return;
    const QString y = QInputDialog::getText(this, tr("Título"), tr("Título do eixo vertical:"),
                                            QLineEdit::Normal, q(chart_.yTitle), &ok);
    if (ok)
        setTitles(title, x, y);
}

void ChartWindow::askFont(int which) {
    const QFont current = which == 0   ? Grafico->titleFont()
                          : which == 1 ? Grafico->axes().value(0)->titleFont()
                                       : Grafico->axes().value(0)->labelsFont();
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, current, this);
    if (!ok)
        return;
    if (which == 0)
        setTitleFont(font);
    else if (which == 1)
        setAxisTitleFont(font);
    else
        setAxisLabelFont(font);
}

void ChartWindow::askLabelSpacing() {
    bool ok = false;
    const int every =
        QInputDialog::getInt(this, tr("Rótulos"), tr("Mostrar um rótulo a cada (0: automático):"),
                             labelSpacing_, 0, 10000, 1, &ok);
    if (ok)
        setLabelSpacing(every);
}

bool ChartWindow::saveTo(const QString& path) {
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("svg")) {
        QSvgGenerator svg;
        svg.setFileName(path);
        svg.setSize(View->size());
        svg.setViewBox(View->rect());
        svg.setTitle(Grafico->title());
        QPainter painter;
        if (!painter.begin(&svg))
            return false;
        View->render(&painter);
        return painter.end();
    }
    if (ext == QLatin1String("pdf")) {
        QPdfWriter pdf(path);
        pdf.setPageOrientation(QPageLayout::Landscape);
        pdf.setTitle(Grafico->title());
        QPainter painter;
        if (!painter.begin(&pdf))
            return false;
        View->render(&painter);
        return painter.end();
    }
    if (ext == QLatin1String("png") || ext == QLatin1String("jpg") || ext == QLatin1String("jpeg") ||
        ext == QLatin1String("bmp"))
        return View->grab().save(path);
    return false;
}

bool ChartWindow::printTo(QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    View->render(&painter);
    return painter.end();
}

void ChartWindow::print(int orientation) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(static_cast<QPageLayout::Orientation>(orientation));
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!printTo(printer))
        ui_->error("Não foi possível imprimir o gráfico");
}

void ChartWindow::ImprimirRetratoClick() {
    print(QPageLayout::Portrait);
}

void ChartWindow::ImprimirPaisagemClick() {
    print(QPageLayout::Landscape);
}

void ChartWindow::CopiarClick() {
    QApplication::clipboard()->setPixmap(View->grab());
}

void ChartWindow::SalvarComoClick() {
    // "Bitmap" is a PNG picture; the scalable kind is written as SVG.
    const Answer kind = ui_->question("Para salvar no formato Bitmap tecle <yes> - para Metafile tecle <no>",
                                      Buttons::YesNoCancel, Answer::Yes);
    if (kind == Answer::Cancel)
        return;
    const bool png = kind == Answer::Yes;
    const auto name = ui_->saveFileName(png ? "PNG|*.png" : "SVG|*.svg", png ? "png" : "svg", "");
    if (!name || name->empty())
        return;
    if (!saveTo(QString::fromStdString(*name)))
        ui_->error("Não foi possível gravar o gráfico em " + *name);
}

void ChartWindow::SalvarArquivoClick() {
    const auto name = ui_->saveFileName("PNG|*.png|SVG|*.svg|PDF|*.pdf", "png", "");
    if (!name || name->empty())
        return;
    if (!saveTo(QString::fromStdString(*name)))
        ui_->error("Não foi possível gravar o gráfico em " + *name);
}

} // namespace kolpex
