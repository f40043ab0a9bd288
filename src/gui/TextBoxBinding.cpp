// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/TextBoxBinding.h"

#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "gui/BookModel.h"

namespace orv {

TextBoxBinding::TextBoxBinding(QPlainTextEdit* box, BookModel& model, QObject* parent)
    : QObject(parent), box_(box), model_(model) {
    connect(&model, &BookModel::textReplaced, this, &TextBoxBinding::replaced);
    connect(&model, &BookModel::textAppended, this, &TextBoxBinding::appended);
    connect(box->document(), &QTextDocument::contentsChange, this, &TextBoxBinding::boxChanged);
}

void TextBoxBinding::replaced() {
    const QScopedValueRollback<bool> showing(showing_, true);
    box_->setPlainText(model_.text());
}

void TextBoxBinding::appended(qsizetype, const QString& more) {
    const QScopedValueRollback<bool> showing(showing_, true);
    // The pages go on at the end, leaving the cursor and the view where
    // they are; they are no edit to undo.
    QTextDocument* document = box_->document();
    document->setUndoRedoEnabled(false);
    QTextCursor end(document);
    end.movePosition(QTextCursor::End);
    end.insertText(more);
    document->setUndoRedoEnabled(true);
}

void TextBoxBinding::boxChanged(int position, int removed, int added) {
    if (showing_) return;
    // Qt counts the document's last paragraph end in some changes (a whole
    // new text): what follows the change in the model is what still ends the
    // box, and what came is the rest.
    const qsizetype modelSize = model_.text().size();
    const qsizetype boxSize = box_->document()->characterCount() - 1;
    const qsizetype at = std::clamp<qsizetype>(position, 0, modelSize);
    const qsizetype gone = std::clamp<qsizetype>(removed, 0, modelSize - at);
    const qsizetype kept = modelSize - at - gone;
    const qsizetype came = boxSize - at - kept;
    if (came < 0 || came > added + 1) {
        // Counts that do not add up: the box's whole text is the truth.
        model_.edit(0, modelSize, boxText(0, static_cast<int>(boxSize)));
        return;
    }
    model_.edit(at, gone, boxText(static_cast<int>(at), static_cast<int>(came)));
}

QString TextBoxBinding::boxText(int position, int count) const {
    if (count <= 0) return QString();
    QTextCursor cursor(box_->document());
    cursor.setPosition(position);
    cursor.setPosition(position + count, QTextCursor::KeepAnchor);
    QString text = cursor.selectedText();
    for (QChar& c : text) {
        switch (c.unicode()) {
            case QChar::ParagraphSeparator:
            case QChar::LineSeparator:
            case 0xfdd0:  // the start and the end of a frame
            case 0xfdd1:
                c = u'\n';
                break;
            case QChar::Nbsp:
                c = u' ';
                break;
            default:
                break;
        }
    }
    return text;
}

}  // namespace orv
