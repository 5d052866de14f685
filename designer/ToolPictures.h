#pragma once

#include <QIcon>

namespace designer {

// The pictures of the tool-bar buttons and of the object kinds in the status
// bar, drawn by the program.
enum class ToolPicture {
    New, Open, Save, Info, Editor, Browser, Front, Back, Order, Background, Image, Text, RotatingText,
    MovingText, Shape, Line, Animation, Video, Play, Shift, Help,
    // The presentation's list.
    AddSlide, RemoveSlide, ToStart, Up, Down, ToEnd,
    // The form designer's fields and records.
    TextField, Grid, List, DropList, Button, AddRecord, DeleteRecord, FirstRecord, PreviousRecord, NextRecord, LastRecord
};

QIcon ToolIcon(ToolPicture picture);
// The kind's picture (ObjType 1 to 9) for the status cell.
QPixmap KindPicture(int objType);

} // namespace designer
