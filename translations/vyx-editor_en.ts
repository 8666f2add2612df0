<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>About</name>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Сделано на C++ и Qt.</source>
        <translation>Made with C++ and Qt.</translation>
    </message>
</context>
<context>
    <name>Changes</name>
    <message>
        <source>Строка %1 файла %2</source>
        <translation>Line %1 of file %2</translation>
    </message>
    <message>
        <source>%1 — не «настройка=значение»: %2.</source>
        <translation>%1 is not “setting=value”: %2.</translation>
    </message>
    <message>
        <source>%1: настройки %2 нет.</source>
        <translation>%1: there is no setting %2.</translation>
    </message>
    <message>
        <source>%1: в значении %2 стоит «\», который не начинает ни одно из \\, \n, \r, \t, \xHH.</source>
        <translation>%1: the value of %2 has a “\” that starts none of \\, \n, \r, \t, \xHH.</translation>
    </message>
    <message>
        <source>%1: значение %2 нельзя записать в файл: %3.</source>
        <translation>%1: the value of %2 cannot be written to the file: %3.</translation>
    </message>
    <message>
        <source>нет в файле</source>
        <translation>not in the file</translation>
    </message>
    <message>
        <source>включено</source>
        <translation>on</translation>
    </message>
    <message>
        <source>выключено</source>
        <translation>off</translation>
    </message>
    <message>
        <source>&amp;Что изменится…</source>
        <translation>&amp;What changes…</translation>
    </message>
    <message>
        <source>Какие настройки изменены и как изменится файл vyxConfig.xml при сохранении, экспорт и импорт настроек (Ctrl+D)</source>
        <translation>Which settings are changed and how saving will change the file vyxConfig.xml; export and import of settings (Ctrl+D)</translation>
    </message>
    <message>
        <source>Изменений нет</source>
        <translation>No changes</translation>
    </message>
    <message>
        <source>Не сохранено изменений: %1</source>
        <translation>Unsaved changes: %1</translation>
    </message>
    <message>
        <source>Другая программа изменила файл, изменение отменено: %1. %2</source>
        <translation>Another program changed the file, change dropped: %1. %2</translation>
    </message>
    <message>
        <source>Что изменится при сохранении</source>
        <translation>What saving will change</translation>
    </message>
    <message>
        <source>Настройка</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>В файле</source>
        <translation>In the file</translation>
    </message>
    <message>
        <source>Будет записано</source>
        <translation>Will be written</translation>
    </message>
    <message>
        <source>Файл vyxConfig.xml при сохранении (строки «-» уйдут, «+» появятся; ↵ — конец строки CR LF):</source>
        <translation>The file vyxConfig.xml when saved (lines with “-” go, lines with “+” come; ↵ is a CR LF line end):</translation>
    </message>
    <message>
        <source>Вернуть файл до последнего сохранения</source>
        <translation>Restore the file from before the last save</translation>
    </message>
    <message>
        <source>Положить на место файла его копию, сохранённую перед последним сохранением</source>
        <translation>Put back the copy of the file kept before the last save</translation>
    </message>
    <message>
        <source>Резервных копий этого файла нет</source>
        <translation>There are no backups of this file</translation>
    </message>
    <message>
        <source>Папку резервных копий не удалось прочитать</source>
        <translation>The backup folder could not be read</translation>
    </message>
    <message>
        <source>Сбросить всё к значениям по умолчанию…</source>
        <translation>Reset all to defaults…</translation>
    </message>
    <message>
        <source>Значения файла vyxConfig.xml, который поставляется с модом; файл изменится только при сохранении</source>
        <translation>The values of the vyxConfig.xml that comes with the mod; the file changes only when you save</translation>
    </message>
    <message>
        <source>Экспорт…</source>
        <translation>Export…</translation>
    </message>
    <message>
        <source>Записать настройки, как их показывает окно, в файл *.vyx.txt (Ctrl+E)</source>
        <translation>Write the settings, as the window shows them, to a *.vyx.txt file (Ctrl+E)</translation>
    </message>
    <message>
        <source>Импорт…</source>
        <translation>Import…</translation>
    </message>
    <message>
        <source>Взять настройки из файла *.vyx.txt; они станут несохранёнными изменениями (Ctrl+O)</source>
        <translation>Take the settings from a *.vyx.txt file; they become unsaved changes (Ctrl+O)</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Изменённых настроек нет.</source>
        <translation>No settings are changed.</translation>
    </message>
    <message>
        <source>Изменённые настройки:</source>
        <translation>Changed settings:</translation>
    </message>
    <message>
        <source>после сохранения</source>
        <translation>after saving</translation>
    </message>
    <message>
        <source>Сохранение не изменит файл.</source>
        <translation>Saving will not change the file.</translation>
    </message>
    <message>
        <source>настройку</source>
        <translation>setting</translation>
    </message>
    <message>
        <source>настройки</source>
        <translation>settings</translation>
    </message>
    <message>
        <source>настроек</source>
        <translation>settings</translation>
    </message>
    <message>
        <source>Сбросить %1 %2 к значениям по умолчанию?
Это значения файла vyxConfig.xml, который поставляется с модом. Файл изменится только при сохранении, а Ctrl+Z вернёт прежние значения.</source>
        <translation>Reset %1 %2 to the defaults?
These are the values of the vyxConfig.xml that comes with the mod. The file changes only when you save, and Ctrl+Z brings back the values before.</translation>
    </message>
    <message>
        <source>Значения по умолчанию</source>
        <translation>Defaults</translation>
    </message>
    <message>
        <source>Вернуть файл vyxConfig.xml к копии от %1, сделанной перед последним сохранением?
Текущий файл тоже останется в резервных копиях.</source>
        <translation>Restore the file vyxConfig.xml from the copy of %1, kept before the last save?
The current file stays among the backups too.</translation>
    </message>
    <message>
        <source>Вернуть файл</source>
        <translation>Restore the file</translation>
    </message>
    <message>
        <source>Настройки VYX (*%1)</source>
        <translation>VYX settings (*%1)</translation>
    </message>
    <message>
        <source>Экспорт настроек</source>
        <translation>Export settings</translation>
    </message>
    <message>
        <source>Настройки нельзя записать поверх самого файла vyxConfig.xml: выберите другой файл.</source>
        <translation>The settings cannot be written over the file vyxConfig.xml itself: choose another file.</translation>
    </message>
    <message>
        <source>Не удалось записать настройки в файл %1: %2.</source>
        <translation>Could not write the settings to the file %1: %2.</translation>
    </message>
    <message>
        <source>Импорт настроек</source>
        <translation>Import settings</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл %1: %2.</source>
        <translation>Could not read the file %1: %2.</translation>
    </message>
    <message>
        <source>Файл %1 слишком велик для списка настроек.</source>
        <translation>The file %1 is too large for a list of settings.</translation>
    </message>
    <message>
        <source>В файле %1 нет строк «настройка=значение».</source>
        <translation>The file %1 has no “setting=value” lines.</translation>
    </message>
    <message>
        <source>
Ничего не изменено.</source>
        <translation>
Nothing was changed.</translation>
    </message>
    <message>
        <source>Этих настроек нет в файле vyxConfig.xml, они не будут записаны: %1.</source>
        <translation>These settings are not in the file vyxConfig.xml and will not be written: %1.</translation>
    </message>
</context>
<context>
    <name>ColourBinding</name>
    <message>
        <source>Не верный формат!</source>
        <translation>Wrong format!</translation>
    </message>
    <message>
        <source>Не верный формат цвета!<byte value="xd"/>
Введите шесть символов шестнадцатеричного кода цвета.</source>
        <translation>Wrong colour format!<byte value="xd"/>
Enter the six characters of a hexadecimal colour code.</translation>
    </message>
</context>
<context>
    <name>ColourDialog</name>
    <message>
        <source>Красный</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Зелёный</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Синий</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Палитра</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>Образцы цветов</source>
        <translation>Colour swatches</translation>
    </message>
    <message>
        <source>Цвет</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Выбранный цвет</source>
        <translation>Chosen colour</translation>
    </message>
    <message>
        <source>, число</source>
        <translation>, number</translation>
    </message>
    <message>
        <source>Шестнадцатеричный код цвета</source>
        <translation>Hexadecimal colour code</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Записать в буфер обмена</source>
        <translation>Copy to the clipboard</translation>
    </message>
    <message>
        <source>Дополнительная палитра<byte value="xd"/>
Основная палитра<byte value="xd"/>
WebSafe (216)</source>
        <translation>Additional palette<byte value="xd"/>
Main palette<byte value="xd"/>
WebSafe (216)</translation>
    </message>
</context>
<context>
    <name>Editor</name>
    <message>
        <source>`vyx-editor --help` покажет, как запускать редактор.</source>
        <translation>`vyx-editor --help` shows the usage.</translation>
    </message>
    <message>
        <source>Язык «%1» неизвестен: укажите ru или en.</source>
        <translation>Unknown language “%1”: give ru or en.</translation>
    </message>
    <message>
        <source>Редактирует файл настроек мода VYX vyxConfig.xml: указанный ФАЙЛ, файл в ПАПКЕ, иначе файл в рабочей папке, иначе файл в папке, где файл открывали или сохраняли последним.</source>
        <translation>Edits the VYX settings file vyxConfig.xml: the FILE given, the one in FOLDER, else the one in the working folder, else the one in the folder of the file last opened or saved.</translation>
    </message>
    <message>
        <source>Язык окна: ru (русский) или en (английский); без него — язык рабочего стола.</source>
        <translation>The window&apos;s language: ru (Russian) or en (English); without it, the desktop&apos;s.</translation>
    </message>
    <message>
        <source>ФАЙЛ|ПАПКА</source>
        <translation>FILE|FOLDER</translation>
    </message>
    <message>
        <source>vyxConfig.xml или папка, в которой он лежит.</source>
        <translation>vyxConfig.xml, or the folder that holds it.</translation>
    </message>
    <message>
        <source>[ФАЙЛ|ПАПКА]</source>
        <translation>[FILE|FOLDER]</translation>
    </message>
    <message>
        <source>Укажите не больше одного ФАЙЛА или ПАПКИ.</source>
        <translation>Give one FILE or FOLDER at most.</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Найти настройку</source>
        <translation>Find a setting</translation>
    </message>
    <message>
        <source>Отмечает настройки, в названии, разделе или подсказке которых есть этот текст.<byte value="xd"/>
Enter или F3 — к следующей, Escape — закрыть (Ctrl+F)</source>
        <translation>Marks the settings whose name, section or hint has this text.<byte value="xd"/>
Enter or F3: the next one, Escape: close (Ctrl+F)</translation>
    </message>
    <message>
        <source>Не найдено</source>
        <translation>Not found</translation>
    </message>
    <message>
        <source>Найдено: %1</source>
        <translation>Found: %1</translation>
    </message>
</context>
<context>
    <name>ImageRow</name>
    <message>
        <source>Выберите файл</source>
        <translation>Choose a file</translation>
    </message>
    <message>
        <source>Файл не выбран</source>
        <translation>No file chosen</translation>
    </message>
    <message>
        <source>Имя «%1» нельзя записать в файл vyxConfig.xml. </source>
        <translation>The name “%1” cannot be written to the file vyxConfig.xml. </translation>
    </message>
    <message>
        <source>
Переименуйте файл или выберите другой.</source>
        <translation>
Rename the file or choose another one.</translation>
    </message>
</context>
<context>
    <name>ListBinding</name>
    <message>
        <source>Символы &quot; &lt; &gt; &amp; и управляющие символы нельзя записать в значение: они испортили бы файл vyxConfig.xml.</source>
        <translation>The characters &quot; &lt; &gt; &amp; and control characters cannot be written in a value: they would break the file vyxConfig.xml.</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>полсекунды</source>
        <translation>half a second</translation>
    </message>
    <message>
        <source>%1 мс</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>папка резервных копий %1 — не ваша собственная (это ссылка, папка другого пользователя или её могут менять другие), поэтому копии в ней не хранятся</source>
        <translation>the backup folder %1 is not yours alone (it is a link, another user’s folder, or others may change it), so no backups are kept there</translation>
    </message>
    <message>
        <source>не удалось прочитать резервную копию %1 (%2)</source>
        <translation>the backup %1 could not be read (%2)</translation>
    </message>
    <message>
        <source>не удалось сохранить копию прежнего файла в папке резервных копий (%1), а без неё сохранение нельзя было бы отменить</source>
        <translation>a copy of the file as it was could not be kept in the backup folder (%1), and without it the save could not be undone</translation>
    </message>
    <message>
        <source>файл ещё ни разу не был прочитан; подождите %1 и попробуйте снова</source>
        <translation>the file has not been read yet; wait %1 and try again</translation>
    </message>
    <message>
        <source>файл не найден</source>
        <translation>the file was not found</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>новый текст был бы больше %1 МиБ, и его нельзя было бы прочитать снова; файл не изменён</source>
        <translation>the new text would be larger than %1 MiB and could not be read again; the file is unchanged</translation>
    </message>
    <message>
        <source>файл больше %1 МиБ, это не файл настроек</source>
        <translation>the file is larger than %1 MiB, it is not a settings file</translation>
    </message>
    <message>
        <source>в файле нет ни одной из настроек, поэтому он не изменён</source>
        <translation>the file has none of the settings, so it was not changed</translation>
    </message>
    <message>
        <source>значения не читаются из нового текста</source>
        <translation>the values do not read back from the new text</translation>
    </message>
    <message>
        <source>другая программа всё время меняет файл; попробуйте ещё раз</source>
        <translation>another program keeps changing the file; try again</translation>
    </message>
    <message>
        <source>не хватает памяти</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <source>файл открыт другой программой, которая не даёт его ни прочитать, ни изменить; закройте её и попробуйте снова</source>
        <translation>another program has the file open and lets no one read or change it; close it and try again</translation>
    </message>
    <message>
        <source>файл открыт другой программой, которая не даёт его изменить (прочитать его можно); закройте её и попробуйте снова</source>
        <translation>another program has the file open and lets no one change it (reading works); close it and try again</translation>
    </message>
    <message>
        <source>у файла стоит атрибут «Только для чтения» (его снимают в свойствах файла)</source>
        <translation>the file has the “Read-only” attribute (it is turned off in the file’s properties)</translation>
    </message>
    <message>
        <source>чтение не удалось</source>
        <translation>reading failed</translation>
    </message>
    <message>
        <source>запись не удалась</source>
        <translation>writing failed</translation>
    </message>
    <message>
        <source>на диске нет свободного места</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>превышена дисковая квота</source>
        <translation>the disk quota is used up</translation>
    </message>
    <message>
        <source>нет прав на чтение файла</source>
        <translation>no permission to read the file</translation>
    </message>
    <message>
        <source>нет прав на запись</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <source>диск доступен только для чтения</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Не найден файл vyxConfig.xml</source>
        <translation>The file vyxConfig.xml was not found</translation>
    </message>
    <message>
        <source>vyxConfig.xml — не обычный файл (канал, сокет или устройство)</source>
        <translation>vyxConfig.xml is not a regular file (a pipe, a socket or a device)</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл vyxConfig.xml: %1.</source>
        <translation>Could not read the file vyxConfig.xml: %1.</translation>
    </message>
    <message>
        <source>

Файл искали в папке:
</source>
        <translation>

The file was looked for in the folder:
</translation>
    </message>
    <message>
        <source>Выбрать файл…</source>
        <translation>Choose the file…</translation>
    </message>
    <message>
        <source>Выберите файл vyxConfig.xml</source>
        <translation>Choose the file vyxConfig.xml</translation>
    </message>
    <message>
        <source>Ищу vyxConfig.xml в папках Steam, Wine и игр…</source>
        <translation>Looking for vyxConfig.xml in the Steam, Wine and game folders…</translation>
    </message>
    <message>
        <source>Найдены файлы vyxConfig.xml (сначала изменённый последним):</source>
        <translation>Files vyxConfig.xml found (the last changed first):</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Не удалось сохранить файл vyxConfig.xml: %1.
Изменения не потеряны: окно остаётся открытым.</source>
        <translation>Could not save the file vyxConfig.xml: %1.
Your changes are not lost: the window stays open.</translation>
    </message>
    <message>
        <source>Не удалось вернуть файл vyxConfig.xml из резервной копии: %1.
Файл остался как был.</source>
        <translation>Could not restore the file vyxConfig.xml from the backup: %1.
The file is as it was.</translation>
    </message>
</context>
<context>
    <name>MissingFile</name>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Изменён</source>
        <translation>Changed</translation>
    </message>
</context>
<context>
    <name>Prompts</name>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Не сохранять</source>
        <translation>Don’t Save</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Все файлы (*)</source>
        <translation>All files (*)</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Displays version information.</source>
        <translation>Displays version information.</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>Прозрачность</source>
        <translation>Opacity</translation>
    </message>
    <message>
        <source>Размер шрифта</source>
        <translation>Font size</translation>
    </message>
    <message>
        <source>Символов в названии</source>
        <translation>Letters in names</translation>
    </message>
    <message>
        <source>до разделителя</source>
        <translation>before the separator</translation>
    </message>
    <message>
        <source>после разделителя</source>
        <translation>after the separator</translation>
    </message>
    <message>
        <source> Отображение кругов засвета для игрока </source>
        <translation> Detection circles of your ship </translation>
    </message>
    <message>
        <source>Стандартный аркадный прицел, либо</source>
        <translation>Standard arcade crosshair, or</translation>
    </message>
    <message>
        <source>Стандартный или настраиваемый прицел, либо</source>
        <translation>Standard or custom crosshair, or</translation>
    </message>
    <message>
        <source>Толщина линии прицела</source>
        <translation>Crosshair line width</translation>
    </message>
    <message>
        <source>Высота основных рисок</source>
        <translation>Main tick height</translation>
    </message>
    <message>
        <source>Шаг рисок в градусах</source>
        <translation>Tick step in degrees</translation>
    </message>
    <message>
        <source>Размер центрального маркера</source>
        <translation>Centre marker size</translation>
    </message>
    <message>
        <source>Количество дополнительных рисок</source>
        <translation>Number of extra ticks</translation>
    </message>
    <message>
        <source>Включение и отключение названий кораблей на карте</source>
        <translation>Turns the ship names on the map on and off</translation>
    </message>
    <message>
        <source>Устанавливает прозрачность миникарты. Чем меньше тем прозрачней.</source>
        <translation>Sets the opacity of the minimap. The smaller, the more transparent.</translation>
    </message>
    <message>
        <source>Размер шрифта в названии кораблей союзников и совзводных</source>
        <translation>Font size of the names of allied and division ships</translation>
    </message>
    <message>
        <source>Размер шрифта в названии кораблей противников</source>
        <translation>Font size of the names of enemy ships</translation>
    </message>
    <message>
        <source>Определяет количество симолов до и после разделителя в названии корабля</source>
        <translation>Sets how many letters of a ship name are shown before and after the separator</translation>
    </message>
    <message>
        <source>Определяет количество симолов до разделителя в названии корабля</source>
        <translation>Sets how many letters of a ship name are shown before the separator</translation>
    </message>
    <message>
        <source>Определяет количество симолов после разделителя в названии корабля</source>
        <translation>Sets how many letters of a ship name are shown after the separator</translation>
    </message>
    <message>
        <source>Выбор стандартного или настраиваемого прицела<byte value="xd"/>
builtin - Стандартный<byte value="xd"/>
vector - Настраиваемый</source>
        <translation>Choice of the standard or a custom crosshair<byte value="xd"/>
builtin - Standard<byte value="xd"/>
vector - Custom</translation>
    </message>
    <message>
        <source>Размер шрифта над рисками прицела</source>
        <translation>Font size of the text above the crosshair ticks</translation>
    </message>
    <message>
        <source>Толщина горизонтальной линии сетки прицела</source>
        <translation>Width of the crosshair’s horizontal line</translation>
    </message>
    <message>
        <source>Высота основных рисок прицела</source>
        <translation>Height of the crosshair’s main ticks</translation>
    </message>
    <message>
        <source>Размер центрального маркера прицела и центрального просвета</source>
        <translation>Size of the crosshair’s centre marker and centre gap</translation>
    </message>
    <message>
        <source>Частота рисок в градусах</source>
        <translation>Tick spacing in degrees</translation>
    </message>
    <message>
        <source>Выбрать из файла</source>
        <translation>Choose from file</translation>
    </message>
    <message>
        <source> Миникарта </source>
        <translation> Minimap </translation>
    </message>
    <message>
        <source>Инвертировать цифры и буквы вокруг миникарты</source>
        <translation>Invert the numbers and letters around the minimap</translation>
    </message>
    <message>
        <source>Трупы на миникарте</source>
        <translation>Sunk ships on the minimap</translation>
    </message>
    <message>
        <source>Показывать трупы на миникарте или нет</source>
        <translation>Show sunk ships on the minimap or not</translation>
    </message>
    <message>
        <source>цвет линии</source>
        <translation>line colour</translation>
    </message>
    <message>
        <source>Линия обзора</source>
        <translation>View direction line</translation>
    </message>
    <message>
        <source>Показывать или нет линию направления обзора</source>
        <translation>Show the view direction line or not</translation>
    </message>
    <message>
        <source>цвет маркера</source>
        <translation>marker colour</translation>
    </message>
    <message>
        <source>Индикатор цели</source>
        <translation>Target marker</translation>
    </message>
    <message>
        <source>Показывать или нет маркер выбранной цели на карте</source>
        <translation>Show the marker of the chosen target on the map or not</translation>
    </message>
    <message>
        <source>цвет линии цели</source>
        <translation>target line colour</translation>
    </message>
    <message>
        <source>Направление движения цели</source>
        <translation>Target heading line</translation>
    </message>
    <message>
        <source>Включение и отключение показа линии направления движения выбранной цели</source>
        <translation>Turns the heading line of the chosen target on and off</translation>
    </message>
    <message>
        <source> Союзники </source>
        <translation> Allies </translation>
    </message>
    <message>
        <source>Названия кораблей</source>
        <translation>Ship names</translation>
    </message>
    <message>
        <source>цвет союзников</source>
        <translation>allies colour</translation>
    </message>
    <message>
        <source>цвет совзводных</source>
        <translation>division colour</translation>
    </message>
    <message>
        <source> Противники </source>
        <translation> Enemies </translation>
    </message>
    <message>
        <source>Пропавшие из засвета</source>
        <translation>Ships out of sight</translation>
    </message>
    <message>
        <source>Включение и отключение показа маркеров пропавших кораблей противника</source>
        <translation>Turns the markers of enemy ships gone out of sight on and off</translation>
    </message>
    <message>
        <source>цвет противников</source>
        <translation>enemies colour</translation>
    </message>
    <message>
        <source>цвет исчезнувших</source>
        <translation>out of sight colour</translation>
    </message>
    <message>
        <source>Альтернативная расцветка</source>
        <translation>Alternative colours</translation>
    </message>
    <message>
        <source>Включение и отключение настройки альтернативной расцветки </source>
        <translation>Turns the alternative colours on and off </translation>
    </message>
    <message>
        <source>цвет тимкиллеров</source>
        <translation>team killers colour</translation>
    </message>
    <message>
        <source>цвет нарушителей правил игры</source>
        <translation>colour of the players who break the game’s rules</translation>
    </message>
    <message>
        <source>Определяет какие круги видимости показывать<byte value="xd"/>
all - все<byte value="xd"/>
ship - с кораблей<byte value="xd"/>
air - с самолетов<byte value="xd"/>
none - никаких</source>
        <translation>Sets which detection circles are shown<byte value="xd"/>
all - all<byte value="xd"/>
ship - from ships<byte value="xd"/>
air - from planes<byte value="xd"/>
none - none</translation>
    </message>
    <message>
        <source>с кораблей</source>
        <translation>from ships</translation>
    </message>
    <message>
        <source>с самолетов</source>
        <translation>from planes</translation>
    </message>
    <message>
        <source> Прицел </source>
        <translation> Crosshair </translation>
    </message>
    <message>
        <source>builtin - Стандартный</source>
        <translation>builtin - Standard</translation>
    </message>
    <message>
        <source>Выбрать сетку аркадного прицела из файла</source>
        <translation>Choose the arcade crosshair image from a file</translation>
    </message>
    <message>
        <source>builtin - Стандартный<byte value="xd"/>
vector - Настраиваемый</source>
        <translation>builtin - Standard<byte value="xd"/>
vector - Custom</translation>
    </message>
    <message>
        <source>Выбрать сетку прицела из файла</source>
        <translation>Choose the crosshair image from a file</translation>
    </message>
    <message>
        <source>Вертикальная сетка</source>
        <translation>Vertical grid</translation>
    </message>
    <message>
        <source>Показывать или нет вертикальную сетку прицела</source>
        <translation>Show the crosshair’s vertical grid or not</translation>
    </message>
    <message>
        <source>цвет горизонтали</source>
        <translation>horizontal colour</translation>
    </message>
    <message>
        <source>Цвет горизонтальной линии сетки прицела</source>
        <translation>Colour of the crosshair’s horizontal line</translation>
    </message>
    <message>
        <source>цвет рисок</source>
        <translation>tick colour</translation>
    </message>
    <message>
        <source>Цвет вертикальных рисок прицела</source>
        <translation>Colour of the crosshair’s vertical ticks</translation>
    </message>
    <message>
        <source>цвет текста</source>
        <translation>text colour</translation>
    </message>
    <message>
        <source>Цвет текста над рисками прицела</source>
        <translation>Colour of the text above the crosshair ticks</translation>
    </message>
    <message>
        <source> Сообщения об убийствах </source>
        <translation> Kill messages </translation>
    </message>
    <message>
        <source> Фильтр чата </source>
        <translation> Chat filter </translation>
    </message>
    <message>
        <source>Сообщения от противников</source>
        <translation>Messages from enemies</translation>
    </message>
    <message>
        <source>Показывать или нет сообщения от противников</source>
        <translation>Show messages from enemies or not</translation>
    </message>
    <message>
        <source>Сообщения от союзников</source>
        <translation>Messages from allies</translation>
    </message>
    <message>
        <source>Показывать или нет сообщения от союзников</source>
        <translation>Show messages from allies or not</translation>
    </message>
    <message>
        <source>Сообщения от взвода</source>
        <translation>Messages from division</translation>
    </message>
    <message>
        <source>Показывать или нет сообщения от совзводных</source>
        <translation>Show messages from your division or not</translation>
    </message>
    <message>
        <source>Сообщения от затонувших</source>
        <translation>Messages from sunk ships</translation>
    </message>
    <message>
        <source>Показывать или нет сообщения от затонувших</source>
        <translation>Show messages from players whose ship sank or not</translation>
    </message>
    <message>
        <source>Сообщения от тимкиллеров</source>
        <translation>Messages from team killers</translation>
    </message>
    <message>
        <source>Показывать или нет сообщения от тимкиллеров</source>
        <translation>Show messages from team killers or not</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Сделано на C++ и Qt</source>
        <translation>Made with C++ and Qt</translation>
    </message>
    <message>
        <source>Редактор мода VYX  v</source>
        <translation>VYX mod editor  v</translation>
    </message>
    <message>
        <source>Вернуть значение из файла</source>
        <translation>Back to the file’s value</translation>
    </message>
    <message>
        <source>Значение по умолчанию</source>
        <translation>Default value</translation>
    </message>
    <message>
        <source>Сохранить изменения в файле vyxConfig.xml перед закрытием?</source>
        <translation>Save the changes to the file vyxConfig.xml before closing?</translation>
    </message>
</context>
</TS>
