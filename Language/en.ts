<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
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
        <translation>PROFILE</translation>
    </message>
    <message>
        <source>Fan %1</source>
        <translation>Fan %1</translation>
    </message>
</context>
<context>
    <name>RainbowFan</name>
    <message>
        <source>Fan %1</source>
        <translation>Fan %1</translation>
    </message>
</context>
<context>
    <name>HalvoDezuXView</name>
    <message>
        <source>FullLight</source>
        <translation>Full Lighted</translation>
    </message>
    <message>
        <source>CopyColor</source>
        <translation>Copy Color</translation>
    </message>
    <message>
        <source>Music_1</source>
        <translation>Sound Control_1</translation>
    </message>
    <message>
        <source>Music_2</source>
        <translation>Sound Control_2</translation>
    </message>
    <message>
        <source>Music_3</source>
        <translation>Sound Control_3</translation>
    </message>
    <message>
        <source>Q.V</source>
        <translation>QV</translation>
    </message>
    <message>
        <source>Shooting Start</source>
        <translation>Shooting
		Star</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Thermal</translation>
    </message>
</context>
</TS>
