#include "pluginui/PluginPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include "lang/StringIds.h"
#include "plugin/PluginItem.h"
#include "plugin/PluginManager.h"
#include "pluginui/PluginProblemText.h"
#include "shell/UiText.h"
#include "settings/OptionsModel.h"

namespace {
// Items keep their plug-in in this role; the list sorts by name.
constexpr int kItemRole = Qt::UserRole + 1;

QString Utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
} // namespace

CPluginPage::CPluginPage(CPluginManager& plugins, QWidget* parent)
    : COptionsPage(dlg::PluginPage, parent) {
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("Control%1").arg(dlg::PluginList));
    list_->setSortingEnabled(true);
    config_ = new QPushButton(this);
    config_->setObjectName(QStringLiteral("Control%1").arg(dlg::PluginConfig));
    Tag(config_, dlg::PluginConfig);
    about_ = new QPushButton(this);
    about_->setObjectName(QStringLiteral("Control%1").arg(dlg::PluginAbout));
    Tag(about_, dlg::PluginAbout);

    auto* frame = new QGroupBox(this);
    fileName_ = new QLabel(frame);
    fileName_->setObjectName(QStringLiteral("Control%1").arg(dlg::PluginFileName));
    description_ = new QPlainTextEdit(frame);
    description_->setObjectName(QStringLiteral("Control%1").arg(dlg::PluginDescription));
    description_->setReadOnly(true);
    description_->setMaximumHeight(60);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(fileName_);
    frameLayout->addWidget(description_);

    auto* heading = new QLabel(ui::String(str::PluginProblemsHeading), this);
    problems_ = new QPlainTextEdit(this);
    problems_->setObjectName(QStringLiteral("Control%1").arg(dlg::PluginProblems));
    problems_->setReadOnly(true);
    problems_->setLineWrapMode(QPlainTextEdit::NoWrap);
    problems_->setMaximumHeight(90);
    QStringList lines;
    for (const PluginProblem& problem : plugins.Problems())
        lines << plugin_text::ProblemLine(problem);
    problems_->setPlainText(lines.join(QLatin1Char('\n')));
    heading->setVisible(!lines.isEmpty());
    problems_->setVisible(!lines.isEmpty());

    auto* layout = new QGridLayout(this);
    layout->addWidget(list_, 0, 0, 3, 1);
    layout->addWidget(config_, 0, 1);
    layout->addWidget(about_, 1, 1);
    layout->addWidget(frame, 3, 0);
    layout->addWidget(heading, 4, 0, 1, 2);
    layout->addWidget(problems_, 5, 0, 1, 2);
    layout->setRowStretch(2, 1);

    for (int i = 0; i < plugins.Count(); ++i) {
        CPluginItem* item = plugins.Item(i);
        auto* line = new QListWidgetItem(Utf8(item->GetName()), list_);
        line->setData(kItemRole, QVariant::fromValue(static_cast<void*>(item)));
        line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
        line->setCheckState(item->IsEnabled() ? Qt::Checked : Qt::Unchecked);
    }
    connect(list_, &QListWidget::currentRowChanged, this, [this] { UpdateSelection(); });
    connect(config_, &QPushButton::clicked, this, [this] {
        if (CPluginItem* item = Selected()) item->CallBeginConfig();
    });
    connect(about_, &QPushButton::clicked, this, [this] {
        if (CPluginItem* item = Selected()) item->CallShowAbout();
    });
    if (list_->count() > 0) list_->setCurrentRow(0);
    UpdateSelection();
}

CPluginPage::~CPluginPage() {
    Cancelled();
}

void CPluginPage::Cancelled() {
    if (finished_) return;
    finished_ = true;
    for (int row = 0; row < list_->count(); ++row) {
        CPluginItem* item = ItemAt(row);
        if (item->HasBeginConfig()) item->CallCancelConfig();
    }
}

CPluginItem* CPluginPage::ItemAt(int row) const {
    QListWidgetItem* line = list_->item(row);
    return line ? static_cast<CPluginItem*>(line->data(kItemRole).value<void*>()) : nullptr;
}

CPluginItem* CPluginPage::Selected() const {
    return ItemAt(list_->currentRow());
}

void CPluginPage::UpdateSelection() {
    const CPluginItem* item = Selected();
    config_->setEnabled(item && item->HasBeginConfig());
    about_->setEnabled(item && item->HasShowAbout());
    fileName_->setText(item ? Utf8(item->GetFileName()) : QString());
    description_->setPlainText(item ? Utf8(item->GetDescription()) : QString());
}

bool CPluginPage::Apply(COptionsModel& options) {
    std::string disabled;
    for (int row = 0; row < list_->count(); ++row) {
        CPluginItem* item = ItemAt(row);
        const bool ticked = list_->item(row)->checkState() == Qt::Checked;
        if (item->HasBeginConfig()) item->CallSaveConfig();
        if (!ticked) disabled += "[" + item->GetFileName() + "]";
        item->SetEnabled(ticked);
    }
    options.SetString("DisabledPlugins", disabled);
    finished_ = true;
    return true;
}
