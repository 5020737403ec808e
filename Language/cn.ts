<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>AutoUpdate</name>
    <message>
        <source>Version %1 is available. Install it through your system&apos;s packages.</source>
        <translation type="unfinished">已有新版本 %1，请通过系统的软件包管理安装。</translation>
    </message>
    <message>
        <source>Download page</source>
        <translation type="unfinished">下载页面</translation>
    </message>
</context>
<context>
    <name>HalvoDezuXView</name>
    <message>
        <source>Flow</source>
        <translation type="unfinished">流动</translation>
    </message>
    <message>
        <source>RGB Spectrum</source>
        <translation type="unfinished">RGB光谱</translation>
    </message>
    <message>
        <source>Ripple</source>
        <translation type="unfinished">涟漪</translation>
    </message>
    <message>
        <source>Blink</source>
        <translation type="unfinished">闪烁</translation>
    </message>
    <message>
        <source>Pulse</source>
        <translation type="unfinished">呼吸</translation>
    </message>
    <message>
        <source>Wave</source>
        <translation type="unfinished">波浪</translation>
    </message>
    <message>
        <source>FullLight</source>
        <translation type="unfinished">全亮</translation>
    </message>
    <message>
        <source>CopyColor</source>
        <translation type="unfinished">复制颜色</translation>
    </message>
    <message>
        <source>Music_1</source>
        <translation type="unfinished">声控_1</translation>
    </message>
    <message>
        <source>Music_2</source>
        <translation type="unfinished">声控_2</translation>
    </message>
    <message>
        <source>Music_3</source>
        <translation type="unfinished">声控_3</translation>
    </message>
    <message>
        <source>Mobile_1</source>
        <translation type="unfinished">手机_1</translation>
    </message>
    <message>
        <source>Mobile_2</source>
        <translation type="unfinished">手机_2</translation>
    </message>
    <message>
        <source>Mobile_3</source>
        <translation type="unfinished">手机_3</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation type="unfinished">温度</translation>
    </message>
    <message>
        <source>Cross</source>
        <translation type="unfinished">交错</translation>
    </message>
    <message>
        <source>Q.V</source>
        <translation type="unfinished">QV</translation>
    </message>
    <message>
        <source>Shooting Start</source>
        <translation type="unfinished">流星</translation>
    </message>
    <message>
        <source>Black Hole</source>
        <translation type="unfinished">黑洞</translation>
    </message>
    <message>
        <source>Aurora</source>
        <translation type="unfinished">极光</translation>
    </message>
    <message>
        <source>Q5 RGB Sync</source>
        <translation type="unfinished">Q5同步</translation>
    </message>
    <message>
        <source>Twinkle</source>
        <translation type="unfinished">闪耀</translation>
    </message>
    <message>
        <source>Gaming</source>
        <translation type="unfinished">电竞</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation type="unfinished">天气</translation>
    </message>
    <message>
        <source>Firefly</source>
        <translation type="unfinished">萤火虫</translation>
    </message>
    <message>
        <source>Heartbeat</source>
        <translation type="unfinished">心跳</translation>
    </message>
    <message>
        <source>Stack</source>
        <translation type="unfinished">堆叠</translation>
    </message>
    <message>
        <source>Roundabout</source>
        <translation type="unfinished">环绕</translation>
    </message>
    <message>
        <source>Swirl</source>
        <translation type="unfinished">漩涡</translation>
    </message>
    <message>
        <source>RGB</source>
        <translation type="unfinished">RGB</translation>
    </message>
    <message>
        <source>Single</source>
        <translation type="unfinished">单色</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation type="unfinished">关闭</translation>
    </message>
    <message>
        <source>Extreme</source>
        <translation type="unfinished">极速</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation type="unfinished">快</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished">正常</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation type="unfinished">慢</translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished">完成</translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished">默认</translation>
    </message>
    <message>
        <source>Color</source>
        <translation type="unfinished">颜色</translation>
    </message>
    <message>
        <source>LED BRIGHTNESS</source>
        <translation type="unfinished">LED亮度</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation type="unfinished">性能</translation>
    </message>
    <message>
        <source>Silent</source>
        <translation type="unfinished">静音</translation>
    </message>
    <message>
        <source>Perfor-mance</source>
        <translation type="unfinished">性能</translation>
    </message>
    <message>
        <source>PWM</source>
        <translation type="unfinished">PWM</translation>
    </message>
    <message>
        <source>Light Mode</source>
        <translation type="unfinished">灯光模式</translation>
    </message>
    <message>
        <source>Color Mode</source>
        <translation type="unfinished">颜色模式</translation>
    </message>
    <message>
        <source>Light Speed</source>
        <translation type="unfinished">灯光速度</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">取消</translation>
    </message>
</context>
<context>
    <name>HalvoRGBFanView</name>
    <message>
        <source>Blink</source>
        <translation type="unfinished">闪烁</translation>
    </message>
    <message>
        <source>Perfor-mance</source>
        <translation type="unfinished">性能</translation>
    </message>
    <message>
        <source>Silent</source>
        <translation type="unfinished">静音</translation>
    </message>
    <message>
        <source>FAN MODE</source>
        <translation type="unfinished">风扇模式</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation type="unfinished">性能</translation>
    </message>
    <message>
        <source>LED BRIGHTNESS</source>
        <translation type="unfinished">LED亮度</translation>
    </message>
    <message>
        <source>FAN</source>
        <translation type="unfinished">风扇</translation>
    </message>
</context>
<context>
    <name>JoinelDezuView</name>
    <message>
        <source>Joinel Zora</source>
        <translation type="unfinished">Joinel Zora</translation>
    </message>
    <message>
        <source>RGB</source>
        <translation type="unfinished">RGB</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation type="unfinished">闪光</translation>
    </message>
    <message>
        <source>Blink</source>
        <translation type="unfinished">闪烁</translation>
    </message>
    <message>
        <source>LED BRIGHTNESS</source>
        <translation type="unfinished">LED亮度</translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>PROFILE</source>
        <translation type="unfinished">配置</translation>
    </message>
    <message>
        <source>Error_Code_H_0x0001</source>
        <translation type="unfinished">找不到风扇控制器，请确认风扇控制器已连接。</translation>
    </message>
    <message>
        <source>Error_Code_H_0x0002</source>
        <translation type="unfinished">风扇控制器编号重复，请重新设置风扇控制器编号。</translation>
    </message>
    <message>
        <source>Error_Code_H_0x0003</source>
        <translation type="unfinished">风扇控制器编号重复，请重新设置风扇控制器编号。</translation>
    </message>
    <message>
        <source>Error_Code_H_0x0004</source>
        <translation type="unfinished">风扇控制器编号重复，请重新设置风扇控制器编号。</translation>
    </message>
    <message>
        <source>Error_Code_H_0x0005</source>
        <translation type="unfinished">风扇控制器编号重复，请重新设置风扇控制器编号。</translation>
    </message>
    <message>
        <source>Error_Code_S_0x0002</source>
        <translation type="unfinished">发生软件错误。</translation>
    </message>
    <message>
        <source>Copyright © Prismora contributors. All rights reserved.</source>
        <translation type="unfinished">版权所有 © Prismora 贡献者。保留所有权利。</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation type="unfinished">IP地址</translation>
    </message>
    <message>
        <source>TEMP</source>
        <translation type="unfinished">温度</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation type="unfinished">保存</translation>
    </message>
    <message>
        <source>Error Code</source>
        <translation type="unfinished">错误代码</translation>
    </message>
    <message>
        <source>en</source>
        <translation type="unfinished">English</translation>
    </message>
    <message>
        <source>tc</source>
        <translation type="unfinished">正體中文</translation>
    </message>
    <message>
        <source>cn</source>
        <translation type="unfinished">簡體中文</translation>
    </message>
    <message>
        <source>de</source>
        <translation type="unfinished">Deutsch</translation>
    </message>
    <message>
        <source>fr</source>
        <translation type="unfinished">Français</translation>
    </message>
    <message>
        <source>jp</source>
        <translation type="unfinished">日本語</translation>
    </message>
    <message>
        <source>th</source>
        <translation type="unfinished">ไทย</translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished">密码</translation>
    </message>
    <message>
        <source>No sensor was found.</source>
        <translation type="unfinished">未找到任何传感器。</translation>
    </message>
    <message>
        <source>Sensors</source>
        <translation type="unfinished">传感器</translation>
    </message>
    <message>
        <source>Error_Code_H_0x0006</source>
        <translation type="unfinished">风扇控制器已连接，但当前用户无权打开它。请安装设备访问规则（见 README 中的“Device access”），然后重新插上控制器。</translation>
    </message>
</context>
<context>
    <name>QVAccountLogin</name>
    <message>
        <source>Log into Prismora</source>
        <translation type="unfinished">登录 Prismora</translation>
    </message>
    <message>
        <source>Please login to use voice assistant service. (Aamzon Alexa)&lt;Br&gt;Voice assistant will be able to control your &lt;Br&gt;Quovane Prismora devices.</source>
        <translation type="unfinished">请登录以使用语音助手服务 (Aamzon Alexa)。&lt;Br&gt;语音助手将能够控制您的&lt;Br&gt;Quovane Prismora 设备。</translation>
    </message>
    <message>
        <source>Account:</source>
        <translation type="unfinished">账号：</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished">密码：</translation>
    </message>
    <message>
        <source>Login</source>
        <translation type="unfinished">登录</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">取消</translation>
    </message>
    <message>
        <source>New to Prismora? Sign up now</source>
        <translation type="unfinished">初次使用 Prismora？立即注册</translation>
    </message>
    <message>
        <source>Please activate account via your e-mail.</source>
        <translation type="unfinished">请通过电子邮件激活账号。</translation>
    </message>
    <message>
        <source>Incorrect account or password</source>
        <translation type="unfinished">账号或密码错误</translation>
    </message>
    <message>
        <source>Account does not exist</source>
        <translation type="unfinished">账号不存在</translation>
    </message>
    <message>
        <source>Login failed</source>
        <translation type="unfinished">登录失败</translation>
    </message>
    <message>
        <source>Account or Password is empty</source>
        <translation type="unfinished">账号或密码为空</translation>
    </message>
    <message>
        <source>Login Success, closed automatically in two seconds</source>
        <translation type="unfinished">登录成功，两秒后自动关闭</translation>
    </message>
</context>
<context>
    <name>QvHalvoRainbow</name>
    <message>
        <source>IP Address</source>
        <translation type="unfinished">IP Address</translation>
    </message>
</context>
<context>
    <name>RainbowFan</name>
    <message>
        <source>RGB</source>
        <translation type="unfinished">RGB</translation>
    </message>
    <message>
        <source>Single</source>
        <translation type="unfinished">单色</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation type="unfinished">关闭</translation>
    </message>
    <message>
        <source>So Fast</source>
        <translation type="unfinished">极速</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation type="unfinished">快</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished">正常</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation type="unfinished">慢</translation>
    </message>
    <message>
        <source>Snake</source>
        <translation type="unfinished">流动</translation>
    </message>
    <message>
        <source>Cycle</source>
        <translation type="unfinished">RGB光谱</translation>
    </message>
    <message>
        <source>Radar</source>
        <translation type="unfinished">涟漪</translation>
    </message>
    <message>
        <source>Blink</source>
        <translation type="unfinished">闪烁</translation>
    </message>
    <message>
        <source>Breath</source>
        <translation type="unfinished">呼吸</translation>
    </message>
    <message>
        <source>Whirl</source>
        <translation type="unfinished">波浪</translation>
    </message>
    <message>
        <source>Light</source>
        <translation type="unfinished">全亮</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished">复制颜色</translation>
    </message>
    <message>
        <source>Music_1</source>
        <translation type="unfinished">声控_1</translation>
    </message>
    <message>
        <source>Music_2</source>
        <translation type="unfinished">声控_2</translation>
    </message>
    <message>
        <source>Music_3</source>
        <translation type="unfinished">声控_3</translation>
    </message>
    <message>
        <source>Mobile_1</source>
        <translation type="unfinished">手机_1</translation>
    </message>
    <message>
        <source>Mobile_2</source>
        <translation type="unfinished">手机_2</translation>
    </message>
    <message>
        <source>Mobile_3</source>
        <translation type="unfinished">手机_3</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation type="unfinished">温度</translation>
    </message>
    <message>
        <source>Cross</source>
        <translation type="unfinished">交错</translation>
    </message>
    <message>
        <source>Q.V</source>
        <translation type="unfinished">QV</translation>
    </message>
    <message>
        <source>Shooting Start</source>
        <translation type="unfinished">流星</translation>
    </message>
    <message>
        <source>Black Hole</source>
        <translation type="unfinished">黑洞</translation>
    </message>
    <message>
        <source>Aurora</source>
        <translation type="unfinished">极光</translation>
    </message>
    <message>
        <source>Q5 RGB Sync</source>
        <translation type="unfinished">Q5同步</translation>
    </message>
    <message>
        <source>Twinkle</source>
        <translation type="unfinished">闪耀</translation>
    </message>
    <message>
        <source>Gaming</source>
        <translation type="unfinished">电竞</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation type="unfinished">天气</translation>
    </message>
    <message>
        <source>Firefly</source>
        <translation type="unfinished">萤火虫</translation>
    </message>
    <message>
        <source>Heartbeat</source>
        <translation type="unfinished">心跳</translation>
    </message>
    <message>
        <source>Stack</source>
        <translation type="unfinished">堆叠</translation>
    </message>
    <message>
        <source>Roundabout</source>
        <translation type="unfinished">环绕</translation>
    </message>
    <message>
        <source>Swirl</source>
        <translation type="unfinished">漩涡</translation>
    </message>
    <message>
        <source>Perfor-mance</source>
        <translation type="unfinished">性能</translation>
    </message>
    <message>
        <source>Silent</source>
        <translation type="unfinished">静音</translation>
    </message>
    <message>
        <source>PWM</source>
        <translation type="unfinished">PWM</translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished">完成</translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished">默认</translation>
    </message>
    <message>
        <source>LED BRIGHTNESS</source>
        <translation type="unfinished">LED亮度</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation type="unfinished">性能</translation>
    </message>
    <message>
        <source>Color</source>
        <translation type="unfinished">颜色</translation>
    </message>
    <message>
        <source>Color Mode</source>
        <translation type="unfinished">颜色模式</translation>
    </message>
    <message>
        <source>Light Mode</source>
        <translation type="unfinished">灯光模式</translation>
    </message>
    <message>
        <source>Light Speed</source>
        <translation type="unfinished">灯光速度</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">取消</translation>
    </message>
    <message>
        <source>Error_Code_S_0x0010</source>
        <translation type="unfinished">无法接收音频源输出，请检查音频输出是否被其他程序占用。</translation>
    </message>
    <message>
        <source>FAN</source>
        <translation type="unfinished">风扇</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished">未知</translation>
    </message>
</context>
</TS>
