/*
 * Builds the report window and wires it together. The constructor creates the editor first, then
 * the actions, then the menus and toolbar that show those actions, and only then connects the
 * editor's signals and the document's listener. From there, user edits travel from the editor to
 * the document through contentsChanged, and analysis output travels back through documentChanged.
 * The event filter closes the gap between the two: input that arrives while the view is stale
 * refreshes the editor before the editor sees it.
 */
#include "shell/ui/TFormNotaRich.h"

#include "shell/ui/ReportFonts.h"
#include "shell/ui/ReportToolbarIcons.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>

using kolpex::ReportToolIcon;

namespace {

// The captions are UTF-8 literals with accents, as in "&Itálico", so they go through fromUtf8. The
// '&' marks the access key. The parent owns the action, so nothing here deletes it.
QAction* menuItem(QObject* parent, const char* caption, bool checkable = false) {
    auto* action = new QAction(QString::fromUtf8(caption), parent);
    action->setCheckable(checkable);
    return action;
}

// The hint serves both as the action's text and as its tooltip; the icon is what tells the buttons
// apart on the bar.
QAction* toolButton(QObject* parent, ReportToolIcon icon, const char* hint, bool checkable = false) {
    auto* action = new QAction(kolpex::reportToolIcon(icon), QString::fromUtf8(hint), parent);
    action->setToolTip(QString::fromUtf8(hint));
    action->setCheckable(checkable);
    return action;
}

} // namespace

TFormNotaRich::TFormNotaRich(kolpex::Interaction& interaction, QWidget* parent)
    : QMainWindow(parent), interaction_(interaction) {
    setWindowTitle(QStringLiteral("Relatórios em RTF"));

    Editor = new QTextEdit(this);
    // Without wrapping, a report line keeps its full length and its columns, and the horizontal
    // bar reaches the rest of it.
    Editor->setLineWrapMode(QTextEdit::NoWrap);
    Editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab types a tab character into the report instead of moving the focus.
    Editor->setTabChangesFocus(false);
    setCentralWidget(Editor);
    // Also records the size in shownFontSize_, so the first refreshView does not take the font for
    // changed.
    applyDocumentFont();

    // Must come before the editor's signals are connected and before the menus are built:
    // RichEditSelectionChange walks the action groups, and the group and action pointers have no
    // value until this has run.
    createActions();
    createMenus();
    createToolBar();

    // Carries the user's typing into the document. Changes the program makes itself are done with
    // updatingEditor_ set, and the handler ignores those.
    connect(Editor->document(), &QTextDocument::contentsChanged, this, &TFormNotaRich::editorContentsChanged);
    connect(Editor->document(), &QTextDocument::modificationChanged, this,
            &TFormNotaRich::editorModificationChanged);
    // Three signals feed one handler because the format at the cursor can change without the
    // cursor moving, for example when a format is merged for the text typed next.
    connect(Editor, &QTextEdit::cursorPositionChanged, this, &TFormNotaRich::RichEditSelectionChange);
    connect(Editor, &QTextEdit::selectionChanged, this, &TFormNotaRich::RichEditSelectionChange);
    connect(Editor, &QTextEdit::currentCharFormatChanged, this, &TFormNotaRich::RichEditSelectionChange);
    // Input reaching an editor whose view is stale would edit text the document no longer has.
    Editor->installEventFilter(this);
    // Keys go to the editor itself, but mouse, drag and drop events go to the viewport of a scroll
    // area, so the filter has to sit on both.
    Editor->viewport()->installEventFilter(this);

    document_.setListener([this] { documentChanged(); });
    // Gives the menu checks and the bullet caption their first state; no signal has done so yet.
    RichEditSelectionChange();
}

TFormNotaRich::~TFormNotaRich() {
    // The listener captures this window, so it is removed before the members are destroyed; a
    // later call would run documentChanged on a window that is partly gone.
    document_.setListener({});
}

// Creates the actions and groups, stores what other code needs as data in them, and connects them
// to the slots. Menus and toolbar only arrange what is made here, so a new command starts in this
// method.
void TFormNotaRich::createActions() {
    Novo1 = menuItem(this, "&Novo");
    Abrir1 = menuItem(this, "&Abrir...");
    Salvar1 = menuItem(this, "&Salvar");
    SalvarComo1 = menuItem(this, "Salvar &Como...");
    Imprimir1 = menuItem(this, "&Imprimir");
    Sair1 = menuItem(this, "Sai&r");
    Undo1 = menuItem(this, "&Undo");
    Recortar1 = menuItem(this, "&Recortar");
    Copiar1 = menuItem(this, "&Copiar");
    Colar1 = menuItem(this, "Co&lar");
    Recortar1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    Copiar1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    Colar1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));

    // Optional exclusion: when the text under the cursor has none of the menu's fonts or sizes,
    // no item is checked.
    fontGroup_ = new QActionGroup(this);
    // This policy also lets a click on the checked item uncheck it, which is why FonteClick,
    // TamanhoClick and AlinhamentoClick check their item again.
    fontGroup_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    // The three captions double as font family names: without the '&' they are what FonteClick
    // applies and what RichEditSelectionChange compares with. Rewording one changes the font it
    // selects.
    TimesNewRoman1 = fontGroup_->addAction(menuItem(this, "&Times New Roman", true));
    CourierNew1 = fontGroup_->addAction(menuItem(this, "&Courier New", true));
    Arial1 = fontGroup_->addAction(menuItem(this, "&Arial", true));
    // Bold and italic stay outside the groups, since both may be on at once.
    Negrito1 = menuItem(this, "&Negrito", true);
    Italico1 = menuItem(this, "&Itálico", true);
    sizeGroup_ = new QActionGroup(this);
    sizeGroup_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    Pequena1 = sizeGroup_->addAction(menuItem(this, "&Pequena (10)", true));
    Media1 = sizeGroup_->addAction(menuItem(this, "&Média (14)", true));
    Grande1 = sizeGroup_->addAction(menuItem(this, "&Grande (18)", true));
    // The size used is this number, in points, not the one in the caption; the two have to be
    // changed together.
    Pequena1->setData(10);
    Media1->setData(14);
    Grande1->setData(18);
    MaisFontes1 = menuItem(this, "Mais &Fontes...");

    InserirMarcas1 = menuItem(this, "&Inserir marcas");
    alignmentGroup_ = new QActionGroup(this);
    alignmentGroup_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    AlinhadoEsquerda1 = alignmentGroup_->addAction(menuItem(this, "Alinhado à &Esquerda", true));
    AlinhadoDireita1 = alignmentGroup_->addAction(menuItem(this, "Alinhado à &Direita", true));
    Centralizado1 = alignmentGroup_->addAction(menuItem(this, "&Centralizado", true));
    // The alignment flag travels as an int and is turned back into Qt::Alignment when the item is
    // clicked and when the checks are updated.
    AlinhadoEsquerda1->setData(static_cast<int>(Qt::AlignLeft));
    AlinhadoDireita1->setData(static_cast<int>(Qt::AlignRight));
    Centralizado1->setData(static_cast<int>(Qt::AlignHCenter));

    CorDeFundo1 = menuItem(this, "Cor de &Fundo...");
    SomenteLeitura1 = menuItem(this, "Somente &Leitura", true);
    ContaCaracteres1 = menuItem(this, "&Conta caracteres...");
    SobreRelatorio1 = menuItem(this, "&Sobre o relatório...");

    // The toolbar has actions of its own even where a menu item does the same job, so a command
    // such as open is connected twice below, once for Abrir1 and once for BtAbrir.
    BtAbrir = toolButton(this, ReportToolIcon::Open, "Abrir novo arquivo");
    BtSalvarComo = toolButton(this, ReportToolIcon::SaveAs, "Salvar como");
    BtImprimir = toolButton(this, ReportToolIcon::Print, "Imprimir o documento");
    BtMarcas = toolButton(this, ReportToolIcon::Bullets, "Inserir/retirar marcas do parágrafo");
    BtEsquerda = toolButton(this, ReportToolIcon::AlignLeft, "Alinhar parágrafo à esquerda");
    BtCentralizar = toolButton(this, ReportToolIcon::AlignCenter, "Centralizar parágrafo");
    BtDireita = toolButton(this, ReportToolIcon::AlignRight, "Alinhar à direita");
    // The three checkable buttons show the window's own toggles, boldToggle_ and its siblings, not
    // the format under the cursor, which the menu items follow.
    BtNegrito = toolButton(this, ReportToolIcon::Bold, "Negrito no texto selecionado ou no texto todo", true);
    BtItalico =
        toolButton(this, ReportToolIcon::Italic, "Itálico no texto selecionado ou no texto todo", true);
    BtSublinhado =
        toolButton(this, ReportToolIcon::Underline, "Sublinhar o texto selecionado ou no texto todo", true);

    // triggered is emitted when the user activates an action, not by setChecked.
    // RichEditSelectionChange can therefore set checks freely without applying a format to the
    // text.
    connect(Novo1, &QAction::triggered, this, &TFormNotaRich::Novo1Click);
    connect(Abrir1, &QAction::triggered, this, &TFormNotaRich::Abrir1Click);
    connect(BtAbrir, &QAction::triggered, this, &TFormNotaRich::Abrir1Click);
    connect(Salvar1, &QAction::triggered, this, &TFormNotaRich::Salvar1Click);
    connect(SalvarComo1, &QAction::triggered, this, &TFormNotaRich::SalvarComo1Click);
    connect(BtSalvarComo, &QAction::triggered, this, &TFormNotaRich::SalvarComo1Click);
    connect(Imprimir1, &QAction::triggered, this, &TFormNotaRich::Imprimir1Click);
    connect(BtImprimir, &QAction::triggered, this, &TFormNotaRich::Imprimir1Click);
    connect(Sair1, &QAction::triggered, this, &TFormNotaRich::Sair1Click);
    connect(Undo1, &QAction::triggered, this, &TFormNotaRich::Undo1Click);
    connect(Recortar1, &QAction::triggered, this, &TFormNotaRich::Recortar1Click);
    connect(Copiar1, &QAction::triggered, this, &TFormNotaRich::Copiar1Click);
    connect(Colar1, &QAction::triggered, this, &TFormNotaRich::Colar1Click);
    // The group's signal passes the clicked action, so one slot serves the whole group.
    connect(fontGroup_, &QActionGroup::triggered, this, &TFormNotaRich::FonteClick);
    connect(Negrito1, &QAction::triggered, this, &TFormNotaRich::Negrito1Click);
    connect(Italico1, &QAction::triggered, this, &TFormNotaRich::Italico1Click);
    connect(sizeGroup_, &QActionGroup::triggered, this, &TFormNotaRich::TamanhoClick);
    connect(MaisFontes1, &QAction::triggered, this, &TFormNotaRich::MaisFontes1Click);
    connect(InserirMarcas1, &QAction::triggered, this, &TFormNotaRich::InserirMarcas1Click);
    connect(BtMarcas, &QAction::triggered, this, &TFormNotaRich::InserirMarcas1Click);
    connect(alignmentGroup_, &QActionGroup::triggered, this, &TFormNotaRich::AlinhamentoClick);
    connect(BtEsquerda, &QAction::triggered, this, &TFormNotaRich::BtEsquerdaClick);
    connect(BtCentralizar, &QAction::triggered, this, &TFormNotaRich::BtCentralizarClick);
    connect(BtDireita, &QAction::triggered, this, &TFormNotaRich::BtDireitaClick);
    connect(BtNegrito, &QAction::triggered, this, &TFormNotaRich::BtNegritoClick);
    connect(BtItalico, &QAction::triggered, this, &TFormNotaRich::BtItalicoClick);
    connect(BtSublinhado, &QAction::triggered, this, &TFormNotaRich::BtSublinhadoClick);
    connect(CorDeFundo1, &QAction::triggered, this, &TFormNotaRich::CorDeFundo1Click);
    connect(SomenteLeitura1, &QAction::triggered, this, &TFormNotaRich::SomenteLeitura1Click);
    connect(ContaCaracteres1, &QAction::triggered, this, &TFormNotaRich::ContaCaracteres1Click);
    connect(SobreRelatorio1, &QAction::triggered, this, &TFormNotaRich::SobreRelatorio1Click);
}

// Needs the pointers from createActions. The menus list the actions but do not own them; they stay
// children of the window.
void TFormNotaRich::createMenus() {
    QMenu* arquivo = menuBar()->addMenu(QStringLiteral("&Arquivo"));
    arquivo->addActions({Novo1, Abrir1, Salvar1, SalvarComo1, Imprimir1});
    arquivo->addSeparator();
    arquivo->addAction(Sair1);

    QMenu* editar = menuBar()->addMenu(QStringLiteral("&Editar"));
    editar->addAction(Undo1);
    editar->addSeparator();
    editar->addActions({Recortar1, Copiar1, Colar1});

    QMenu* fonte = menuBar()->addMenu(QStringLiteral("&Fonte"));
    fonte->addActions({TimesNewRoman1, CourierNew1, Arial1});
    fonte->addSeparator();
    fonte->addActions({Negrito1, Italico1});
    fonte->addSeparator();
    fonte->addActions({Pequena1, Media1, Grande1});
    fonte->addSeparator();
    fonte->addAction(MaisFontes1);

    QMenu* paragrafo = menuBar()->addMenu(QStringLiteral("&Parágrafo"));
    paragrafo->addAction(InserirMarcas1);
    paragrafo->addSeparator();
    paragrafo->addActions({AlinhadoEsquerda1, AlinhadoDireita1, Centralizado1});

    QMenu* opcoes = menuBar()->addMenu(QStringLiteral("&Opções"));
    opcoes->addActions({CorDeFundo1, SomenteLeitura1, ContaCaracteres1});

    QMenu* ajuda = menuBar()->addMenu(QStringLiteral("Aj&uda"));
    ajuda->addAction(SobreRelatorio1);
}

// Like createMenus, runs after createActions; the separators group file, bullet, alignment and
// style buttons.
void TFormNotaRich::createToolBar() {
    QToolBar* bar = addToolBar(QStringLiteral("Relatório"));
    bar->setMovable(false);
    bar->addActions({BtAbrir, BtSalvarComo, BtImprimir});
    bar->addSeparator();
    bar->addAction(BtMarcas);
    bar->addSeparator();
    bar->addActions({BtEsquerda, BtCentralizar, BtDireita});
    bar->addSeparator();
    bar->addActions({BtNegrito, BtItalico, BtSublinhado});
}

// Brings a stale view up to date just before input reaches it. If an analysis has appended lines
// and the deferred refresh has not run yet, a key press first renders the new text and is then
// typed into it. The event itself is passed on to the base class, not consumed here.
bool TFormNotaRich::eventFilter(QObject* watched, QEvent* event) {
    // refreshView clears this flag, so the later events of the same click or keystroke pass
    // straight through.
    if (viewStale_) {
        switch (event->type()) {
        case QEvent::KeyPress:
        // ShortcutOverride comes ahead of the key press, when the editor may claim a key such as
        // Ctrl+V for itself.
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::Drop:
            refreshView();
            break;
        // Other events, painting among them, must not trigger a refresh, or reports would be laid
        // out while analyses are still appending.
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
