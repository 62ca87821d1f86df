// Dialog 1016 "文件属性": canvas size, code page, author, the SAUCE title,
// group and date, and behind "更多&>>" the keywords and the comment. Texts
// come and go as bytes of the document's code page.
#pragma once

#include <string>

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QWidget;

class CDocPropertiesDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kResourceId = 1016;
    static constexpr int kMoreHeight = 168;

    explicit CDocPropertiesDialog(QWidget* parent = nullptr);

    void SetValues(const std::string& author, const std::string& keywords,
                   const std::string& comment, int width, int height);
    // The code page the texts are in; set before the values.
    void SetCodePage(int codePage);
    // The code page chosen (936, 437 or 950).
    int CodePage() const;
    void SetSauceValues(const std::string& title, const std::string& group, const std::string& date);
    std::string SauceTitle() const;
    std::string SauceGroup() const;
    std::string SauceDate() const;
    std::string Author() const;
    std::string Keywords() const;
    std::string Comment() const;
    int PageWidth() const;
    int PageHeight() const;

    bool IsExpanded() const { return expanded_; }
    void ToggleMore();

    QSpinBox* widthBox() const { return width_; }
    QSpinBox* heightBox() const { return height_; }
    QLineEdit* authorEdit() const { return author_; }
    QLineEdit* keywordsEdit() const { return keywords_; }
    QPlainTextEdit* commentEdit() const { return comment_; }
    QPushButton* moreButton() const { return more_; }
    QComboBox* codePageBox() const { return codePage_; }
    QLineEdit* sauceTitleEdit() const { return sauceTitle_; }

  private:
    QSpinBox* width_;
    QSpinBox* height_;
    QLineEdit* author_;
    QComboBox* codePage_;
    QLineEdit* sauceTitle_;
    QLineEdit* sauceGroup_;
    QLineEdit* sauceDate_;
    int textCodePage_ = 936;
    QLineEdit* keywords_;
    QPlainTextEdit* comment_;
    QPushButton* more_;
    QWidget* extra_;
    bool expanded_ = false;
};
