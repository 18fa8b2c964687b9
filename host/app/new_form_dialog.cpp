#include "host/app/new_form_dialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace host {

const std::vector<FormKind>& form_kinds() {
  static const std::vector<FormKind> kinds{
      {"Kelvane", QStringLiteral("特别资助"), QStringLiteral("特别资助申请书")},
      {"Tavrin", QStringLiteral("面上资助"), QStringLiteral("面上资助申请书")},
  };
  return kinds;
}

QString documents_folder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return documents.isEmpty() ? QDir::homePath() : documents;
}

NewFormDialog::NewFormDialog(QWidget* parent) : QDialog(parent), kinds_(new QButtonGroup(this)) {
  setObjectName(QStringLiteral("new_form"));
  setWindowTitle(QStringLiteral("新建申请书"));
  auto* layout = new QVBoxLayout(this);
  auto* question = new QLabel(QStringLiteral("要填写哪一种申请书？"), this);
  layout->addWidget(question);
  for (std::size_t i = 0; i < form_kinds().size(); ++i) {
    auto* choice = new QRadioButton(form_kinds()[i].label + QStringLiteral("申请书"), this);
    choice->setObjectName(QString::fromLatin1(form_kinds()[i].edition));
    choice->setChecked(i == 0);
    kinds_->addButton(choice, static_cast<int>(i));
    layout->addWidget(choice);
  }

  auto* place = new QHBoxLayout;
  auto* caption = new QLabel(QStringLiteral("保存到(&F)："), this);
  folder_ = new QLineEdit(documents_folder(), this);
  folder_->setObjectName(QStringLiteral("folder"));
  folder_->setMinimumWidth(folder_->fontMetrics().averageCharWidth() * 40);
  caption->setBuddy(folder_);
  auto* browse = new QPushButton(QStringLiteral("…"), this);
  browse->setObjectName(QStringLiteral("browse"));
  browse->setAccessibleName(QStringLiteral("选择文件夹"));
  browse->setAutoDefault(false);
  connect(browse, &QPushButton::clicked, this, [this] {
    const QString chosen = QFileDialog::getExistingDirectory(this, QStringLiteral("选择保存申请书的文件夹"), folder());
    if (!chosen.isEmpty()) folder_->setText(QDir::toNativeSeparators(chosen));
  });
  place->addWidget(caption);
  place->addWidget(folder_, 1);
  place->addWidget(browse);
  layout->addLayout(place);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("新建"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

const FormKind& NewFormDialog::kind() const {
  const int chosen = kinds_->checkedId();
  return form_kinds()[static_cast<std::size_t>(chosen < 0 ? 0 : chosen)];
}

QString NewFormDialog::folder() const { return folder_->text().trimmed(); }

}  // namespace host
