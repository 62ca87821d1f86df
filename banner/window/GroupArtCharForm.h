// The banner editor window: pick a font, type text, set the spacing, and the
// composed banner appears below, selected for copying when focused.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

#include "core/BannerFont.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class CFlatButton;

class CGroupArtCharForm : public QDialog {
    Q_OBJECT
  public:
    // `fontFolder` holds the .fnt files (the plug-in's "fonts" folder).
    explicit CGroupArtCharForm(const QString& fontFolder, QWidget* parent = nullptr);

    // Font names in list order: file names without ".fnt", sorted without case.
    QStringList fontNames() const { return names_; }
    int spacing() const { return spacing_; }
    // The composed block as shown: lines joined with LF, line 0 empty.
    QString composedText() const;
    // The code page the banner is shown in (the document's): 936, 437 or
    // 950. Every character keeps its cells there, so it pastes cell for cell.
    void setCodePage(int codePage);
    int codePage() const { return codePage_; }

    // How More fonts opens the fonts folder; tests replace the desktop's opener.
    void setUrlOpener(std::function<bool(const QUrl&)> opener) { openUrl_ = std::move(opener); }
    // How About this font shows the description; tests replace the modal box.
    void setInfoShower(std::function<void(const QString& info, const QString& title)> show) {
        showInfo_ = std::move(show);
    }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void createControls();
    void loadFontList();
    void selectFont(int index);
    void spacingEdited(const QString& text);
    void compose();
    void aboutFont();
    void moreFonts();
    void layoutControls();

    QString folder_;
    QStringList names_, paths_;
    banner::CBannerFont font_;
    int spacing_ = 1;
    int codePage_ = 936;
    std::function<bool(const QUrl&)> openUrl_;
    std::function<void(const QString&, const QString&)> showInfo_;

    QLabel* label1_ = nullptr;
    QComboBox* cbFonts_ = nullptr;
    CFlatButton* cmdAboutFont_ = nullptr;
    CFlatButton* cmdMoreFonts_ = nullptr;
    QLabel* label2_ = nullptr;
    QLineEdit* txtSpace_ = nullptr;
    QPlainTextEdit* txtIn_ = nullptr;
    QPlainTextEdit* txtOut_ = nullptr;
    CFlatButton* cmdClose_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};
