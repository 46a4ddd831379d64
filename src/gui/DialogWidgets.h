#pragma once

#include <QString>

namespace orvane::gui {

// `widget`, given the object name `name` the table and the tests know it by.
template <typename Widget>
Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Which widget of a window shows which field of the shell's model of it. The
// models (shell/PhraseEditor.h, shell/NameEditor.h, shell/UpdateDialog.h and
// the progress calls of shell/Shell.h) know nothing of the windows; the
// widgets keep the object names of the original program's forms, which the
// tests and the screenshots find them by. tests/gui/DialogsTest.cpp checks
// that every widget named here is in its window.
struct FieldWidget {
    const char* field;   // the model's field, or the Shell call
    const char* widget;  // the widget's object name
};

// One row a line, as the table reads best.
// clang-format off

// TForm2, the phrase editor: PhraseEditorFields.
inline constexpr FieldWidget kPhraseEditorWidgets[] = {
    {"addressLabel", "addrlabel"},
    {"nameLabel, speaker", "Label4"},
    {"previewText", "Panel1"},
    {"editText, typedText, editEnabled", "Edit"},
    {"length, lengthColour", "Label2"},
    {"applyEnabled", "Button1"},
    {"cancelEnabled", "cancelButton"},
    {"onlyThisPhrase", "CheckBox1"},
    {"progressVisible", "Label3"},
    {"fileLabel", "filelable"},
    {"original, originalNote", "OriginalLine"},
    {"pageReads", "ReadableLine"},
    {"lengthLine", "LengthLine"},
    {"warning, typingNote", "TypingWarning"},
    {"fitTypedText", "FitTypedText"},
};

// TForm4, the name editor: NameEditorFields.
inline constexpr FieldWidget kNameEditorWidgets[] = {
    {"panelText", "Panel1"},
    {"name, typedName, editEnabled", "Edit1"},
    {"okEnabled", "oButton"},
    {"cancelEnabled", "cButton"},
    {"fileLabel", "Label3"},
    {"originalSpeaker", "OriginalSpeaker"},
    {"pageReads", "ReadableLine"},
};

// TForm5, the update dialog: UpdateDialogFields.
inline constexpr FieldWidget kUpdateDialogWidgets[] = {
    {"oldText", "Memo1"},
    {"newText", "Memo2"},
    {"thisPhraseOnly", "CheckBox1"},
    {"okEnabled", "Button1"},
    {"skipEnabled", "Button3"},
    {"fileLabel", "filelable"},
    {"context", "RecordContext"},
};

// TForm3, the progress window: the Shell's progress calls.
inline constexpr FieldWidget kProgressWindowWidgets[] = {
    {"SetStatusLine", "Label2"},
    {"SetStepLine", "Label1"},
    {"ShowProgressOk", "Button1"},
    {"BeginBatch", "ProgressBar1"},
};

// clang-format on

}  // namespace orvane::gui
