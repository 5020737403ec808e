<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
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
        <translation>配置文件</translation>
    </message>
    <message>
        <source>Fan %1</source>
        <translation>风扇 %1</translation>
    </message>
</context>
<context>
    <name>RainbowFan</name>
    <message>
        <source>Fan %1</source>
        <translation>风扇 %1</translation>
    </message>
</context>
</TS>
