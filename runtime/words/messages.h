#pragma once
// The texts the runtime shows the user as they are, in UTF-8 as they read;
// they become program texts where they are shown. Sentences built of
// several parts are built beside them (check_words.h, window_words.h).

#include "runtime/files/file_source.h"

namespace corvane::messages {

inline constexpr char kNoFileChosen[] = "请先选择要计算的文件";
inline constexpr char kNotFound[] = "无法读取文件：文件不存在";
inline constexpr char kNoPermission[] = "无法读取文件：没有读取权限";
inline constexpr char kLocked[] = "无法读取文件：文件被其他程序占用";
inline constexpr char kIsFolder[] = "无法读取文件：这是一个文件夹";
inline constexpr char kNotRegular[] = "无法读取文件：不是普通文件";
inline constexpr char kChangedWhileRead[] = "无法读取文件：读取时文件被修改";
inline constexpr char kUnreadableName[] = "无法读取文件：文件名含有无法识别的字符";
inline constexpr char kNameTooLong[] = "无法读取文件：文件名太长";
inline constexpr char kReadError[] = "无法读取文件：读取出错";
inline constexpr char kCancelled[] = "已取消计算";
// A handler that could not finish, and why.
inline constexpr char kOutOfMemory[] = "无法计算：内存不足";
inline constexpr char kOutOfResources[] = "无法计算：系统资源不足";
inline constexpr char kInternalError[] = "无法计算：程序内部错误";
// A paste that would lose part of itself is not taken.
inline constexpr char kPasteHasZero[] = "未粘贴：粘贴的文字含有空字符（U+0000）";
// Checking a digest against the expected one, and files dropped on the window.
inline constexpr char kExpectedHint[] = "可在此粘贴预期的 MD5 或 SHA 值，计算后核对";
inline constexpr char kStale[] = "输入已改变：这是之前输入的摘要，请重新计算。";
// A file digested by the name its dialog holds, while the input box shows another.
inline constexpr char kOtherInput[] = "注意：输入框中显示的不是这个文件，摘要是下面这个文件的。";
// The same, said by a screen reader before the digest.
inline constexpr char kOtherInputSaid[] = "注意：摘要不是输入框中显示的文件的";
inline constexpr char kDropNotLocal[] = "拖入的不是本机上的文件";
inline constexpr char kDropBadName[] = "拖入的文件名含有空字符，无法打开";
// The window's own menu: offers of the program elsewhere in the system.
inline constexpr char kOfferAdd[] = "加入";
inline constexpr char kOfferPresent[] = "已加入";
inline constexpr char kOfferPresentRemove[] = "（点击删除）";
inline constexpr char kOfferElsewhere[] = "（现有的指向别处的程序，点击改为本程序）";
inline constexpr char kOfferFailed[] = "无法更改";
// What a screen reader hears once the file dialog has closed on a choice:
// "已选择文件：NAME，位于 FOLDER".
inline constexpr char kChosenFile[] = "已选择文件：";
inline constexpr char kChosenFileIn[] = "，位于 ";
// The open-file dialog's title, and the name of its filter of every file.
inline constexpr char kChooseFileTitle[] = "选择要计算的文件";
inline constexpr char kEveryFile[] = "所有文件";
// The types the file dialog gives its entries, by their names alone.
inline constexpr char kFolderType[] = "文件夹";
inline constexpr char kFileType[] = "文件";
inline constexpr char kSuffixType[] = "%1 文件";  // %1: the suffix, in capitals
// Said on the console when there is no display to show a window on.
inline constexpr char kNoDisplay[] =
    "Corvane 需要图形界面：没有找到显示器（DISPLAY 未设置）。\n"
    "Corvane needs a graphical display: DISPLAY is not set.\n";
// What the marks beside a digest say, to a screen reader or in a tooltip.
inline constexpr char kMarkMatch[] = "✓ 一致";
inline constexpr char kMarkMismatch[] = "✗ 不一致";
inline constexpr char kMarkUnknown[] = "? 无法核对";
inline constexpr char kMarkStale[] = "输入已改变";
inline constexpr char kWarningOtherFile[] = "⚠ 不是输入框中的文件";
// What a screen reader calls the input box, by what it takes.
inline constexpr char kInputNameText[] = "要计算的文字";
inline constexpr char kInputNameFile[] = "要计算的文件";
// Shown while a long digest runs, before the share done ("42%").
inline constexpr char kInProgress[] = "正在计算…";
// The same, where the file's size says nothing true: before the amount read.
inline constexpr char kInProgressRead[] = "正在计算…已读取 ";

// What the user is told of a file that cannot be read.
constexpr const char* ForFileError(FileError error) {
  switch (error) {
    case FileError::NoName: return kNoFileChosen;
    case FileError::NotFound: return kNotFound;
    case FileError::NoPermission: return kNoPermission;
    case FileError::Locked: return kLocked;
    case FileError::IsFolder: return kIsFolder;
    case FileError::NotRegular: return kNotRegular;
    case FileError::BadName: return kUnreadableName;
    case FileError::NameTooLong: return kNameTooLong;
    case FileError::ChangedWhileRead: return kChangedWhileRead;
    case FileError::ReadError: return kReadError;
  }
  return kReadError;
}

}  // namespace corvane::messages
