<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>QvHalvoRainbow</name>
    <message>
        <source>IP Address</source>
        <translation>IP Address</translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>PROFILE</source>
        <translation>PROFIL</translation>
    </message>
    <message>
        <source>Fan %1</source>
        <translation>Lüfter %1</translation>
    </message>
</context>
<context>
    <name>RainbowFan</name>
    <message>
        <source>Fan %1</source>
        <translation>Lüfter %1</translation>
    </message>
</context>
</TS>
